#include "artwork/payments/ORVCardExpireSmallIcons.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

// The disc in the badge colour, then `figure` in off-white.
void fillBadge(const QPainterPath& figure) {
    ORVCanvas::setFillColor(ORVBrandColor::color(&OrvantaLibraryDelegate::badgeColor));
    ORVCanvas::fillPath(ORVBezierPath::circle({16, 16}, 16));
    ORVCanvas::setFillColor(QColor::fromRgbF(1, 0.998, 0.995, 1));
    ORVCanvas::fillPath(figure);
}

} // namespace

QSizeF ORVCardExpireSmallIcons::imageSize() {
    return {16, 16};
}

QImage ORVCardExpireSmallIcons::expireIcon() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawCardExpire);
}

QImage ORVCardExpireSmallIcons::errorIcon() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawCardError);
}

void ORVCardExpireSmallIcons::drawCardExpire() {
    // Two hands 4 wide with round ends: up from the centre, and down to the right.
    ORVBezierPath hands;
    hands.moveTo(23.07, 20.29);
    hands.lineTo(18, 15.22);
    hands.lineTo(18, 6);
    hands.curveTo({16, 4}, {18, 4.9}, {17.1, 4});
    hands.curveTo({14, 6}, {14.9, 4}, {14, 4.9});
    hands.lineTo(14, 16);
    hands.curveTo({14, 16.02}, {14, 16.01}, {14, 16.01});
    hands.curveTo({14.58, 17.46}, {14, 16.54}, {14.19, 17.07});
    hands.lineTo(20.24, 23.12);
    hands.curveTo({23.07, 23.12}, {21.02, 23.89}, {22.29, 23.89});
    hands.curveTo({23.07, 20.29}, {23.85, 22.34}, {23.85, 21.07});
    hands.closeSubpath();
    fillBadge(hands);
}

void ORVCardExpireSmallIcons::drawCardError() {
    ORVBezierPath sign;
    sign.moveTo(24.55, 19.68);
    sign.lineTo(17.94, 8.37);
    sign.curveTo({14.06, 8.37}, {16.87, 6.54}, {15.13, 6.54});
    sign.lineTo(7.46, 19.68);
    sign.curveTo({9.39, 23}, {6.39, 21.51}, {7.26, 23});
    sign.lineTo(22.61, 23);
    sign.curveTo({24.55, 19.68}, {24.74, 23}, {25.61, 21.51});
    sign.closeSubpath();
    // The sign runs counterclockwise on the screen; its exclamation mark runs clockwise and is
    // cut out, so the badge colour shows through.
    sign.addPath(ORVBezierPath::circle({16, 20}, 1));
    sign.addPath(ORVBezierPath::roundedRect({15, 11, 2, 6}, 1));
    fillBadge(sign);
}
