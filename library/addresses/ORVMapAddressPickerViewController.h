#pragma once

#include "ui/base/ORVBaseViewController.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/map/MapView.h"

#include <QGeoCoordinate>
#include <QPointer>
#include <memory>
#include <vector>

class ORVAddress;
class ORVAddressPickerDelegate;
class ORVMapAddressPickerViewControllerDelegate;
class ORVWildcardGestureRecognizer;

namespace kit {
class TapGestureRecognizer;
class Touch;
class MapUserLocation;
} // namespace kit

/// Chooses an address by moving a map under a fixed pin: the street address the booking
/// service reports closest to the map's centre becomes the selected address. It never stands
/// alone: the address picker embeds it collapsed and disabled above its list, opens it, shows
/// the progress of its lookups and asks it to select the address found.
///
/// Lookups wait until the map has settled: 0.8 s after the passenger let go of a moved map (a
/// new touch cancels the wait); a single tap on the open map scrolls to the tapped point 0.3 s
/// later, unless it became a double tap, and looks up the new centre. Only the newest lookup
/// reports. Every delayed step and answer is bound to the screen and dropped when it goes.
class ORVMapAddressPickerViewController : public ORVBaseViewController {
    Q_OBJECT
public:
    /// The span of the first centring, the first found address and the my-position zoom.
    static constexpr double kMapSpan = 0.005;
    static constexpr double kSettleSeconds = 0.8;
    static constexpr double kSingleTapSeconds = 0.3;
    static constexpr double kPinFadeSeconds = 0.15;
    /// A location fix may start a lookup of its own only when it is more accurate than this.
    static constexpr double kFixAccuracyMetres = 75;

    ORVMapAddressPickerViewController(std::weak_ptr<ORVAddressPickerDelegate> delegate, unsigned addressType);
    ~ORVMapAddressPickerViewController() override;

    static std::shared_ptr<ORVMapAddressPickerViewController>
    mapAddressPickerWithDelegate(const std::weak_ptr<ORVAddressPickerDelegate>& delegate,
                                 unsigned addressType);

    /// Receives the final pick; held weakly.
    std::shared_ptr<ORVAddressPickerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<ORVAddressPickerDelegate>& delegate) { m_delegate = delegate; }
    /// Receives lookup progress and taps; held weakly.
    std::shared_ptr<ORVMapAddressPickerViewControllerDelegate> mapAddressPickerDelegate() const {
        return m_mapAddressPickerDelegate.lock();
    }
    void
    setMapAddressPickerDelegate(const std::weak_ptr<ORVMapAddressPickerViewControllerDelegate>& delegate) {
        m_mapAddressPickerDelegate = delegate;
    }

    unsigned addressType() const { return m_addressType; }
    bool isMapExpanded() const { return m_mapExpanded; }
    /// The last address a lookup found; null until then.
    std::shared_ptr<ORVAddress> selectedAddress() const { return m_selectedAddress; }
    /// The map's centre right after the last successful lookup; (0, 0) until the first.
    QGeoCoordinate geocodedCoordinate() const { return m_geocodedCoordinate; }
    bool userHasTouchedMap() const { return m_userHasTouchedMap; }
    bool userHasMovedMap() const { return m_userHasMovedMap; }
    bool userIsMovingMap() const { return m_userIsMovingMap; }
    bool wasDoubleTap() const { return m_wasDoubleTap; }
    kit::MapView* mapView() const { return m_mapView; }
    kit::ImageView* mapPinImageView() const { return m_mapPinImageView; }
    ORVWildcardGestureRecognizer* mapTapGesture() const;
    kit::TapGestureRecognizer* backgroundTapGesture() const;

    /// Lets the passenger move the map (and shows the pin) or not.
    void setMapViewEnabled(bool enabled);
    /// The embedding screen opened (or closed) the map; opening looks up the map's centre unless
    /// an address is selected already. Closed, the map goes back to the passenger's position (when
    /// it is known) and follows it; what was chosen on the open map is then forgotten, so the next
    /// opening starts from the passenger.
    void updateMapExpanded(bool expanded);
    /// Zooms to the passenger's position and looks up the address there.
    void centerUserLocation();
    /// Hands the selected address to the pick delegate.
    void selectCurrentAddress();
    /// Shows the region around `coordinate` with `span`, animated, and then looks up the centre.
    void zoomToCoordinates(const QGeoCoordinate& coordinate, const kit::CoordinateSpan& span);
    /// One reverse lookup.
    void geocodeLocation(const QGeoCoordinate& coordinate);

    void addGestureRecognizers();
    void removeGestureRecognizers();

    // The map's delegate calls.
    void mapViewRegionDidChangeAnimated(bool animated);
    void mapViewDidUpdateUserLocation(kit::MapUserLocation& userLocation);

    void localizeView() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class MapDelegate;

    void backgroundViewTapped();
    void delayedGeocodeCallback();
    void scrollToLocationIfMapNotDoubleTapped(const QPointF& pointInMap);
    void scheduleDelayedGeocode();
    void cancelDelayedGeocodes();
    /// The collapsed map back on the passenger's position, when it is known.
    void returnToPassenger();
    void showPin(bool active);
    void placePin();
    void touchesBegan(const kit::Touch& touch);
    void touchesMoved(const kit::Touch& touch);
    void touchesEnded(const kit::Touch& touch);
    void touchesCancelled(const kit::Touch& touch);
    void reportFound(const std::shared_ptr<ORVAddress>& address);

    std::weak_ptr<ORVAddressPickerDelegate> m_delegate;
    std::weak_ptr<ORVMapAddressPickerViewControllerDelegate> m_mapAddressPickerDelegate;
    std::shared_ptr<MapDelegate> m_mapDelegate;
    unsigned m_addressType = 0;
    bool m_mapExpanded = false;
    std::shared_ptr<ORVAddress> m_selectedAddress;
    QGeoCoordinate m_geocodedCoordinate{0, 0};
    bool m_userHasTouchedMap = false;
    bool m_userHasMovedMap = false;
    bool m_userIsMovingMap = false;
    bool m_wasDoubleTap = false;
    /// Where the current touch went down, in the map's points.
    QPointF m_touchStart;
    QPointer<kit::MapView> m_mapView;
    QPointer<kit::ImageView> m_mapPinImageView;
    QPointer<QObject> m_mapTapGesture;
    QPointer<QObject> m_backgroundTapGesture;
    kit::Image m_activePinImage;
    kit::Image m_notActivePinImage;
    std::vector<kit::Scheduler::Handle> m_delayedGeocodes;
};
