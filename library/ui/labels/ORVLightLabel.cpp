/*
 * Chooses the light brand font role and textColorDark for the inherited styling step.
 */
#include "ui/labels/ORVLightLabel.h"

#include "artwork/icons/ORVBrandColor.h"

void ORVLightLabel::setupFontAndTextColor() {
    applyFont(&OrvantaLibraryDelegate::standardLightFontWithSize,
              ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
}
