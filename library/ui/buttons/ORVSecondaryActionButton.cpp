/*
 * Square button with a regular title kept in its own case; its colours are stored for applyColors
 * to paint.
 */
#include "ui/buttons/ORVSecondaryActionButton.h"

#include "ui/styling/ORVBrandFont.h"
#include "ui/styling/ORVDesignMetrics.h"

void ORVSecondaryActionButton::setup() {
    setupTitleFontAndShape(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kTitlePointSize),
                           Shape::Rectangle);
}

void ORVSecondaryActionButton::setColors() {
    setButtonColor(colorWithAlphaComponent(Qt::black, kFillAlpha));
    setButtonTextColor(Qt::white);
}

// The state is ignored, so a title meant for the pressed or disabled state replaces the normal
// one.
void ORVSecondaryActionButton::setTitle(const QString& title, State) {
    setNonCapsTitle(title);
}
