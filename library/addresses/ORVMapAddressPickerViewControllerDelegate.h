#pragma once

#include <memory>

class ORVAddress;
class ORVMapAddressPickerViewController;

/// Hears the progress of the map picker's address lookups and taps on its collapsed map. Every
/// method is optional.
class ORVMapAddressPickerViewControllerDelegate {
public:
    virtual ~ORVMapAddressPickerViewControllerDelegate() = default;

    /// The map picker's view was tapped.
    virtual void
    didTapMapViewForMapAddressPickerViewController(ORVMapAddressPickerViewController* controller) {
        (void)controller;
    }
    /// A lookup of the map's centre is being sent.
    virtual void didStartSearchingForAddressWithMapAddressPickerViewController(
        ORVMapAddressPickerViewController* controller) {
        (void)controller;
    }
    /// The lookup ended: the address found, or null when it failed or found nothing.
    virtual void mapAddressPickerViewControllerDidFoundAddress(ORVMapAddressPickerViewController* controller,
                                                               const std::shared_ptr<ORVAddress>& address) {
        (void)controller;
        (void)address;
    }
};
