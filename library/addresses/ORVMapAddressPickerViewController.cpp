#include "addresses/ORVMapAddressPickerViewController.h"

#include "addresses/ORVAddressPickerDelegate.h"
#include "addresses/ORVMapAddressPickerViewControllerDelegate.h"
#include "core/ORVAddress.h"
#include "core/OrvantaAPIClient.h"

#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/map/MapUserLocation.h"
#include "kit/ui/map/MapView.h"

#include <QVBoxLayout>

ORVMapAddressPickerViewController::ORVMapAddressPickerViewController(
    std::weak_ptr<ORVAddressPickerDelegate> delegate, unsigned addressType)
    : m_delegate(std::move(delegate)), m_addressType(addressType) {}

ORVMapAddressPickerViewController::~ORVMapAddressPickerViewController() = default;

std::shared_ptr<ORVMapAddressPickerViewController>
ORVMapAddressPickerViewController::mapAddressPickerWithDelegate(
    const std::weak_ptr<ORVAddressPickerDelegate>& delegate, unsigned addressType) {
    return kit::makeShared<ORVMapAddressPickerViewController>(delegate, addressType);
}

void ORVMapAddressPickerViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    auto* root = view();
    root->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    m_mapView = new kit::MapView(root);
    layout->addWidget(m_mapView);
    auto* tap =
        new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) { backgroundViewTapped(); });
    kit::GestureRecognizer::addGestureRecognizer(root, tap);
}

void ORVMapAddressPickerViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    if (m_mapView) {
        m_mapView->setShowsUserLocation(true);
    }
}

void ORVMapAddressPickerViewController::setMapViewEnabled(bool enabled) {
    loadViewIfNeeded();
    m_mapView->setUserInteractionEnabled(enabled);
    m_mapView->setScrollEnabled(enabled);
    m_mapView->setZoomEnabled(enabled);
    m_mapView->setPitchEnabled(enabled);
}

void ORVMapAddressPickerViewController::updateMapExpanded(bool expanded) {
    m_mapExpanded = expanded;
    if (expanded && !m_selectedAddress) {
        geocodeCenter();
    }
}

void ORVMapAddressPickerViewController::centerUserLocation() {
    loadViewIfNeeded();
    if (const auto location = m_mapView->userLocation(); location && location->coordinate().isValid()) {
        m_mapView->setCenterCoordinate(location->coordinate(), false);
    }
    geocodeCenter();
}

void ORVMapAddressPickerViewController::selectCurrentAddress() {
    if (const auto pickDelegate = delegate()) {
        pickDelegate->addressPickerDidPickAddress(this, m_selectedAddress, m_addressType);
    }
}

void ORVMapAddressPickerViewController::backgroundViewTapped() {
    if (const auto mapDelegate = mapAddressPickerDelegate()) {
        mapDelegate->didTapMapViewForMapAddressPickerViewController(this);
    }
}

void ORVMapAddressPickerViewController::geocodeCenter() {
    loadViewIfNeeded();
    if (const auto mapDelegate = mapAddressPickerDelegate()) {
        mapDelegate->didStartSearchingForAddressWithMapAddressPickerViewController(this);
    }
    QPointer<ORVMapAddressPickerViewController> weakSelf(this);
    OrvantaAPIClient::sharedClient().closestAddressToCoordinate(
        m_mapView->centerCoordinate(),
        [weakSelf](const std::shared_ptr<ORVAddress>& address) {
            if (!weakSelf) {
                return;
            }
            if (address) {
                weakSelf->m_selectedAddress = address;
            }
            if (const auto mapDelegate = weakSelf->mapAddressPickerDelegate()) {
                mapDelegate->mapAddressPickerViewControllerDidFoundAddress(weakSelf, address);
            }
        },
        [weakSelf](const auto&...) {
            if (!weakSelf) {
                return;
            }
            if (const auto mapDelegate = weakSelf->mapAddressPickerDelegate()) {
                mapDelegate->mapAddressPickerViewControllerDidFoundAddress(weakSelf, nullptr);
            }
        });
}
