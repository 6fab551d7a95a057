#pragma once

#include <memory>

class ORVAddress;

namespace kit {
class ViewController;
}

/// Hears the result of an address picker. Both methods are optional. The picker never closes
/// itself: whoever receives the pick decides what comes next.
class ORVAddressPickerDelegate {
public:
    virtual ~ORVAddressPickerDelegate() = default;

    /// An address of `addressType` (1 pickup, 2 destination, 3 via, 4 favourite) was chosen on
    /// `picker`.
    virtual void addressPickerDidPickAddress(kit::ViewController* picker,
                                             const std::shared_ptr<ORVAddress>& address,
                                             unsigned addressType) {
        (void)picker;
        (void)address;
        (void)addressType;
    }
    /// A whole trip is to be prefilled (each address may be null); `picker` may be null.
    virtual void addressPickerDidPickAddresses(kit::ViewController* picker,
                                               const std::shared_ptr<ORVAddress>& from,
                                               const std::shared_ptr<ORVAddress>& to,
                                               const std::shared_ptr<ORVAddress>& via) {
        (void)picker;
        (void)from;
        (void)to;
        (void)via;
    }
};
