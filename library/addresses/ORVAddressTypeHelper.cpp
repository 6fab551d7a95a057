/*
 * Maps the picker's numeric address types to a fixed heading prefix.
 */
#include "addresses/ORVAddressTypeHelper.h"

QString ORVAddressTypeHelper::addressPickerPrefixFromAddressType(unsigned addressType) {
    QString name;
    switch (addressType) {
    case Pickup:
        name = QStringLiteral("Res från");
        break;
    case Destination:
        name = QStringLiteral("Res till");
        break;
    case Via:
        name = QStringLiteral("Res via");
        break;
    // Favorite and any unknown value share this generic prefix.
    default:
        name = QStringLiteral("Välj adress");
        break;
    }
    // Each prefix ends in a colon and a space so the caller can append text directly.
    return name + QStringLiteral(": ");
}
