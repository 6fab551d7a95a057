#pragma once

#include <QString>

/// The address types every picker passes along, and the analytics prefix of each.
class ORVAddressTypeHelper {
public:
    static constexpr unsigned Pickup = 1;
    static constexpr unsigned Destination = 2;
    static constexpr unsigned Via = 3;
    static constexpr unsigned Favorite = 4;

    /// "Res från: ", "Res till: ", "Res via: ", or "Välj adress: " for any other type.
    static QString addressPickerPrefixFromAddressType(unsigned addressType);
};
