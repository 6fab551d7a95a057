/*
 * Styles the label by handing applyFont the delegate's semibold font maker and the brand's dark
 * text colour.
 */
#include "ui/labels/ORVSemiBoldLabel.h"

#include "artwork/icons/ORVBrandColor.h"

void ORVSemiBoldLabel::setupFontAndTextColor() {
    applyFont(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize,
              ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
}
