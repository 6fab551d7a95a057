/*
 * Chooses the light brand font and readableAgainstBackgroundColor, replacing the colour
 * ORVLightLabel would set.
 */
#include "ui/labels/ORVLightOnBackgroundLabel.h"

#include "artwork/icons/ORVBrandColor.h"

void ORVLightOnBackgroundLabel::setupFontAndTextColor() {
    applyFont(&OrvantaLibraryDelegate::standardLightFontWithSize,
              ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor));
}
