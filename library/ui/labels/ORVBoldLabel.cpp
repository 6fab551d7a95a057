/*
 * Chooses the bold brand font role and textColorDark for the inherited styling step.
 */
#include "ui/labels/ORVBoldLabel.h"

#include "artwork/icons/ORVBrandColor.h"

void ORVBoldLabel::setupFontAndTextColor() {
    applyFont(&OrvantaLibraryDelegate::standardBoldFontWithSize,
              ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
}
