/*
 * Chooses the regular brand font and readableAgainstBackgroundColor for the inherited styling
 * step.
 */
#include "ui/labels/ORVRegularOnBackgroundLabel.h"

#include "artwork/icons/ORVBrandColor.h"

void ORVRegularOnBackgroundLabel::setupFontAndTextColor() {
    applyFont(&OrvantaLibraryDelegate::standardFontWithSize,
              ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor));
}
