/*
 * Supplies the default colour and font roles of the library delegate interface. The SMS code
 * circles are white at different opacities, and the other colours are fixed values that do not
 * depend on any brand. Every font role goes through latoFont, with only the weight changing from
 * role to role.
 */
#include "shell/ORVBaseLibraryImplementation.h"

#include "kit/ui/Font.h"

#include <cmath>

namespace {

// Opacity runs from 0 to 1, and the colour channels stay full white.
QColor whiteAt(qreal alpha) {
    QColor colour(Qt::white);
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

} // namespace

QColor ORVBaseLibraryImplementation::readableAgainstDarkBackgroundColor() const {
    return Qt::white;
}
// The selected circle is twice as opaque as the plain one, 0.2 against 0.1. Its border is fully
// opaque against 0.6. Selection therefore shows through opacity alone, with the hue unchanged.
QColor ORVBaseLibraryImplementation::selectedSMSCircleBackgroundColor() const {
    return whiteAt(0.2);
}
QColor ORVBaseLibraryImplementation::SMSCircleBackgroundColor() const {
    return whiteAt(0.1);
}
QColor ORVBaseLibraryImplementation::selectedSMSCircleBorderColor() const {
    return Qt::white;
}
QColor ORVBaseLibraryImplementation::SMSCircleBorderColor() const {
    return whiteAt(0.6);
}
// The error border and the alert header use fixed values that are not tied to the brand.
QColor ORVBaseLibraryImplementation::SMSCircleErrorBorderColor() const {
    return QColor(255, 0, 0);
}
QColor ORVBaseLibraryImplementation::alertHeaderBackgroundColorError() const {
    return QColor(224, 0, 0);
}
QColor ORVBaseLibraryImplementation::deleteButtonColor() const {
    return QColor(255, 61, 47);
}
QColor ORVBaseLibraryImplementation::deleteButtonTextColor() const {
    return Qt::white;
}
QColor ORVBaseLibraryImplementation::badgeColor() const {
    return QColor(0xfa, 0x40, 0x45);
}
QColor ORVBaseLibraryImplementation::textColorDark() const {
    return QColor(0x54, 0x54, 0x54);
}
QColor ORVBaseLibraryImplementation::textColorLight() const {
    return QColor(0xA7, 0xA7, 0xA7);
}
QColor ORVBaseLibraryImplementation::borderColor() const {
    return QColor(0xBF, 0xBF, 0xBF);
}
QColor ORVBaseLibraryImplementation::lineColor() const {
    return QColor(0xD6, 0xD6, 0xD6);
}
QColor ORVBaseLibraryImplementation::headerColor() const {
    return QColor(0xEF, 0xEF, 0xEF);
}

// Despite the name, the family is whatever kit::Font::systemFamily() returns. The Lato files reach
// that family only through the faces that ORVBrandingHelper::loadCustomFont provides for it.
QFont ORVBaseLibraryImplementation::latoFont(QFont::Weight weight, qreal size) {
    // Through the kit, so that the face of that weight is registered when first asked for.
    return kit::Font::withSize(kit::Font::systemFamily(), size, weight);
}

// Each of the five roles maps to one of the five weights that loadCustomFont provides a face for.
QFont ORVBaseLibraryImplementation::standardFontWithSize(qreal size) const {
    return latoFont(QFont::Normal, size);
}
QFont ORVBaseLibraryImplementation::standardBoldFontWithSize(qreal size) const {
    return latoFont(QFont::Bold, size);
}
QFont ORVBaseLibraryImplementation::standardSemiBoldFontWithSize(qreal size) const {
    return latoFont(QFont::DemiBold, size);
}
QFont ORVBaseLibraryImplementation::standardLightFontWithSize(qreal size) const {
    return latoFont(QFont::Light, size);
}
QFont ORVBaseLibraryImplementation::standardBlackFontWithSize(qreal size) const {
    return latoFont(QFont::Black, size);
}
