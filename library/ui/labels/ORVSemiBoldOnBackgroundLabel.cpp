/*
 * Styles the label with the same semibold font maker but the brand's colour readable against the
 * background instead of the dark one.
 */
#include "ui/labels/ORVSemiBoldOnBackgroundLabel.h"

#include "artwork/icons/ORVBrandColor.h"

void ORVSemiBoldOnBackgroundLabel::setupFontAndTextColor() {
    applyFont(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize,
              ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor));
}
