/*
 * Styles a loaded view as a clear, clipped pill with a half-opaque white outline, its radius half
 * its design height.
 */
#include "ui/views/ORVTransparentViewWithWhiteRoundCorners.h"

#include "ui/styling/ORVDesignMetrics.h"

void ORVTransparentViewWithWhiteRoundCorners::awakeFromNib() {
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(true);
    setBorderWidth(kBorderWidth);
    setBorderColor(colorWithAlphaComponent(Qt::white, kBorderAlpha));
    setCornerRadius(ORVDesignMetrics::designSize(*this).height() / 2);
}
