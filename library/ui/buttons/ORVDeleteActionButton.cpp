/*
 * Stores the brand's delete fill and title colours; the action button's set-up paints them
 * afterwards.
 */
#include "ui/buttons/ORVDeleteActionButton.h"

#include "artwork/icons/ORVBrandColor.h"

void ORVDeleteActionButton::setColors() {
    setButtonColor(ORVBrandColor::color(&OrvantaLibraryDelegate::deleteButtonColor));
    setButtonTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::deleteButtonTextColor));
}
