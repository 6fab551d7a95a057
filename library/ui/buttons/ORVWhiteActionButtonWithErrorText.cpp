/*
 * Stores a white fill and the brand's badge colour for the title; the base set-up paints them.
 */
#include "ui/buttons/ORVWhiteActionButtonWithErrorText.h"

#include "artwork/icons/ORVBrandColor.h"

void ORVWhiteActionButtonWithErrorText::setColors() {
    setButtonColor(Qt::white);
    setButtonTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::badgeColor));
}
