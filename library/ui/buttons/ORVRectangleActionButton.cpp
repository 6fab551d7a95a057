/*
 * Replaces the pill set-up with square corners, no clipping and a bold 17-point title.
 */
#include "ui/buttons/ORVRectangleActionButton.h"

#include "ui/styling/ORVBrandFont.h"

void ORVRectangleActionButton::setup() {
    setupTitleFontAndShape(
        ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize, kTitlePointSize),
        Shape::Rectangle);
}
