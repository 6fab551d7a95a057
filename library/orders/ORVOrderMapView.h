#pragma once

#include "kit/ui/controls/View.h"
#include "kit/ui/layout/NibAwakable.h"

#include <QColor>
#include <QMarginsF>
#include <QPointer>
#include <memory>

class DbOrder;
class ORVPointAnnotation;

namespace kit {
class AnnotationView;
class Button;
class MapAnnotation;
class MapUserLocation;
class MapView;
class PanGestureRecognizer;
} // namespace kit

/// The order screen's map of the car and the passenger. It keeps both in sight by zooming to
/// fit them, glides the car to each new position, and stops following as soon as the passenger
/// drags or zooms the map (with the mouse: a drag, or the wheel in place of a pinch); the
/// find-position button, shown from then on, turns following on again.
///
/// Made by a layout, it takes its children "mapView" and "zoomButton" when it wakes; a view made
/// in code makes its own.
class ORVOrderMapView : public kit::View, public kit::NibAwakable {
    Q_OBJECT
public:
    static constexpr double kCarMoveSeconds = 1.5;
    static constexpr double kButtonFadeSeconds = 0.3;
    static inline const QString AnnotationIdentifier = QStringLiteral("AnnotationIdentifier");
    /// Map points of the square around each annotation: with an accurate passenger position,
    /// and without.
    static constexpr double kNearSide = 1000;
    static constexpr double kFarSide = 8000;
    /// The passenger's position counts as accurate up to this many metres.
    static constexpr double kMostAccurateMetres = 1000;
    /// Kept free around the fitted annotations: the status area covers the bottom.
    static inline const QMarginsF kFitPadding{32, 32, 32, 248};

    explicit ORVOrderMapView(QWidget* parent = nullptr);
    ~ORVOrderMapView() override;

    void awakeFromNib() override;

    kit::MapView* mapView() const;
    kit::Button* zoomButton() const;
    /// The car; none before the first set-up.
    std::shared_ptr<ORVPointAnnotation> carOnMap() const { return m_carOnMap; }
    bool mapHasBeenMovedByUser() const { return m_mapHasBeenMovedByUser; }
    bool userHasUpdatedLocationBefore() const { return m_userHasUpdatedLocationBefore; }

    /// Makes the car from `order` (or refreshes its colours and texts, keeping its place) and
    /// puts it on the map again.
    void setupMapViewForOrder(const DbOrder& order);
    /// Shows every annotation (with the passenger's position as its own square when asked and
    /// accurate enough); nothing once the passenger has moved the map.
    void setZoomToFitAnnotationsAndIncludeUserLocation(bool includeUser);
    /// Glides the car to the position over 1.5 s; the same place, or a place outside the world,
    /// starts nothing.
    void updateMapWithLat(double latitude, double longitude);

    void didDragOrZoomMapFromUserInput();
    void didPressResetZoom();
    bool shouldUpdateZoom() const { return !m_mapHasBeenMovedByUser; }
    void showZoomToFitButton();
    void hideZoomToFitButton();
    void animateZoomToAlpha(qreal alpha);

    /// The marker colours for a company colour text ("yellow", "blue", anything else).
    static QColor carColorForCompanyColor(const QString& companyColor);
    static QColor ballColorForCompanyColor(const QString& companyColor);

    // The map's delegate calls.
    kit::AnnotationView* mapViewViewForAnnotation(kit::MapView& mapView,
                                                  const std::shared_ptr<kit::MapAnnotation>& annotation);
    void mapViewDidAddAnnotationViews(kit::MapView& mapView, const std::vector<kit::AnnotationView*>& views);
    void mapViewDidUpdateUserLocation(kit::MapView& mapView, kit::MapUserLocation& userLocation);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Delegates;

    void takeOrMakeChildren();
    void placeChildren();
    void setCarMoving(bool moving);

    QPointer<kit::MapView> m_mapView;
    QPointer<kit::Button> m_zoomButton;
    QPointer<kit::PanGestureRecognizer> m_pan;
    std::shared_ptr<Delegates> m_delegates;
    std::shared_ptr<ORVPointAnnotation> m_carOnMap;
    bool m_mapHasBeenMovedByUser = false;
    bool m_userHasUpdatedLocationBefore = false;
    bool m_awake = false;
};
