/*
 * Draws four 16-point order-status icons on a 32-unit grid. Each draw function builds a glyph and
 * hands it with one colour to drawRingAnd, which fills a 2-wide ring and the glyph in that colour:
 * an arrow, a tick, clock hands or an exclamation mark. The pending grey has the same RGB values
 * as ORVNearestImage's fill.
 */
#include "artwork/icons/ORVSmallOrderStatusIcon.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "ui/extensions/Hex.h"

#include <QList>

namespace {

// The ring, then the glyph, in `color`.
void drawRingAnd(const QColor& color, const QPainterPath& glyph) {
    // The colour is set before both fills so the ring and the glyph always match.
    ORVCanvas::setFillColor(color);
    ORVCanvas::fillPath(ORVBezierPath::ring({16, 16}, 16, 14));
    ORVCanvas::fillPath(glyph);
}

} // namespace

QSizeF ORVSmallOrderStatusIcon::imageSize() {
    return {16, 16};
}

QImage ORVSmallOrderStatusIcon::activeIcon() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawActive);
}

QImage ORVSmallOrderStatusIcon::completedIcon() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawCompleted);
}

QImage ORVSmallOrderStatusIcon::pendingIcon() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawPending);
}

QImage ORVSmallOrderStatusIcon::errorIcon() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawError);
}

void ORVSmallOrderStatusIcon::drawActive() {
    QPainterPath arrow = ORVBezierPath::polyline({{10, 16.24}, {22, 16.24}});
    // Each barb goes 4.24 back and 4.24 out from the tip, so it is about 6 long at 45 degrees.
    arrow.addPath(ORVBezierPath::polyline({{17.76, 12}, {22, 16.24}, {17.76, 20.48}}));
    drawRingAnd(Hex::colorWithHexString(QStringLiteral("#FFB435")), ORVBezierPath::roundStroke(arrow, 2));
}

void ORVSmallOrderStatusIcon::drawCompleted() {
    // The tick turns at (14.88, 20.57). Its two legs are 45-degree diagonals, stroked 2 wide.
    drawRingAnd(QColor::fromRgbF(0.422, 0.71, 0.394, 1),
                ORVBezierPath::roundStroke(
                    ORVBezierPath::polyline({{10.64, 16.34}, {14.88, 20.57}, {23.37, 12.09}}), 2));
}

void ORVSmallOrderStatusIcon::drawPending() {
    // The hands run up from the centre to y 7 and out diagonally to the lower right.
    drawRingAnd(
        QColor::fromRgbF(0.557, 0.559, 0.543, 1),
        ORVBezierPath::roundStroke(ORVBezierPath::polyline({{16, 7}, {16, 16.18}, {21.66, 21.83}}), 2));
}

void ORVSmallOrderStatusIcon::drawError() {
    // The bar is 2 wide with radius 1, so its ends are round, and it runs from y 9 to 19. The dot
    // below is 2 across, from y 21 to 23, leaving a 2-unit gap.
    ORVBezierPath mark = ORVBezierPath::roundedRect({15, 9, 2, 10}, 1);
    mark.addPath(ORVBezierPath::oval({15, 21, 2, 2}));
    drawRingAnd(ORVBrandColor::color(&OrvantaLibraryDelegate::badgeColor), mark);
}
