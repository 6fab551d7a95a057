/*
 * Styles the outline once, when the button is loaded; the radius is taken from the height at that
 * moment, so a later resize keeps the old radius.
 */
#include "ui/buttons/ORVGhostButtonOnForDarkBackground.h"

#include "ui/styling/ORVDesignMetrics.h"

void ORVGhostButtonOnForDarkBackground::awakeFromNib() {
    setClipsToBounds(true);
    setBorderWidth(kBorderWidth);
    setBorderColor(colorWithAlphaComponent(Qt::white, kBorderAlpha));
    setCornerRadius(ORVDesignMetrics::designSize(*this).height() / 2);
}
