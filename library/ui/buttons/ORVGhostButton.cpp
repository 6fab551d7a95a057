/*
 * Turns the pill action button into an outline. setup adds the border on top of the base pill
 * set-up, setColors stores a clear fill and the readable title colour, and the base class paints
 * them.
 */
#include "ui/buttons/ORVGhostButton.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVAppUtil.h"
#include "ui/styling/ORVDesignMetrics.h"

namespace {

constexpr qreal kBorderAlpha = 0.5;
// Border opacity used when the app is the dunstave one.
constexpr qreal kDunstaveBorderAlpha = 0.2;

} // namespace

void ORVGhostButton::setup() {
    ORVActionButton::setup();
    setBorderWidth(kBorderWidth);
    setBorderColor(
        colorWithAlphaComponent(ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor),
                                ORVAppUtil::isDunstaveApp() ? kDunstaveBorderAlpha : kBorderAlpha));
}

void ORVGhostButton::setColors() {
    setButtonColor(Qt::transparent);
    setButtonTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor));
}

// Overwrites the stored fill and title colour, then repaints straight away, unlike setColors,
// which only stores them.
void ORVGhostButton::setBorderColor(const QColor& borderColor, const QColor& textColor) {
    setButtonColor(Qt::transparent);
    ORVActionButton::setBorderColor(borderColor);
    setButtonTextColor(textColor);
    applyColors();
}
