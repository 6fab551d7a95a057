#pragma once

#include "ui/base/ORVBaseViewController.h"

#include "kit/ui/map/MapView.h"

#include <QPointer>
#include <memory>

class ORVAddress;
class ORVAddressPickerDelegate;
class ORVMapAddressPickerViewControllerDelegate;

/// Chooses an address by moving a map under a fixed pin. It never stands alone: the address
/// picker embeds it collapsed and disabled above its list, opens it, shows the progress of its
/// lookups and asks it to select the address found.
class ORVMapAddressPickerViewController : public ORVBaseViewController {
    Q_OBJECT
public:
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
    kit::MapView* mapView() const { return m_mapView; }

    /// Lets the passenger move the map (and shows the pin) or not.
    void setMapViewEnabled(bool enabled);
    /// The embedding screen opened (or closed) the map; opening looks up the map's centre unless
    /// an address is selected already.
    void updateMapExpanded(bool expanded);
    /// Moves the map to the passenger's position and looks up the address there.
    void centerUserLocation();
    /// Hands the selected address to the pick delegate.
    void selectCurrentAddress();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void backgroundViewTapped();
    void geocodeCenter();

    std::weak_ptr<ORVAddressPickerDelegate> m_delegate;
    std::weak_ptr<ORVMapAddressPickerViewControllerDelegate> m_mapAddressPickerDelegate;
    unsigned m_addressType = 0;
    bool m_mapExpanded = false;
    std::shared_ptr<ORVAddress> m_selectedAddress;
    QPointer<kit::MapView> m_mapView;
};
