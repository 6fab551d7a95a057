/*
 * Styles the label in the regular brand font with the brand's textColorLight.
 */
#include "ui/labels/ORVBrightRegularLabel.h"

#include "artwork/icons/ORVBrandColor.h"

void ORVBrightRegularLabel::setupFontAndTextColor() {
    applyFont(&OrvantaLibraryDelegate::standardFontWithSize,
              ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight));
}
