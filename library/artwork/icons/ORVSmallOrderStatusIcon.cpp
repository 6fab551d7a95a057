#include "artwork/icons/ORVSmallOrderStatusIcon.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "ui/extensions/Hex.h"

#include <QList>

namespace {

QImage iconDrawnBy(void (*draw)()) {
    return ORVVectorImageRenderer::image(
        ORVSmallOrderStatusIcon::imageSize(), ORVSmallOrderStatusIcon::imageSize(), [&] { draw(); }, draw);
}

QPainterPath polyline(const QList<QPointF>& points) {
    QPainterPath path;
    path.moveTo(points.first());
    for (qsizetype index = 1; index < points.size(); ++index) {
        path.lineTo(points.at(index));
    }
    return path;
}

// The ring, then the glyph, in `color`.
void drawRingAnd(const QColor& color, const QPainterPath& glyph) {
    ORVCanvas::setFillColor(color);
    ORVCanvas::fillPath(ORVBezierPath::ring({16, 16}, 16, 14));
    ORVCanvas::fillPath(glyph);
}

} // namespace

QSizeF ORVSmallOrderStatusIcon::imageSize() {
    return {16, 16};
}

QImage ORVSmallOrderStatusIcon::activeIcon() {
    return iconDrawnBy(drawActive);
}

QImage ORVSmallOrderStatusIcon::completedIcon() {
    return iconDrawnBy(drawCompleted);
}

QImage ORVSmallOrderStatusIcon::pendingIcon() {
    return iconDrawnBy(drawPending);
}

QImage ORVSmallOrderStatusIcon::errorIcon() {
    return iconDrawnBy(drawError);
}

void ORVSmallOrderStatusIcon::drawActive() {
    QPainterPath arrow = polyline({{10, 16.24}, {22, 16.24}});
    arrow.addPath(polyline({{17.76, 12}, {22, 16.24}, {17.76, 20.48}}));
    drawRingAnd(Hex::colorWithHexString(QStringLiteral("#FFB435")), ORVBezierPath::roundStroke(arrow, 2));
}

void ORVSmallOrderStatusIcon::drawCompleted() {
    drawRingAnd(QColor::fromRgbF(0.422, 0.71, 0.394, 1),
                ORVBezierPath::roundStroke(polyline({{10.64, 16.34}, {14.88, 20.57}, {23.37, 12.09}}), 2));
}

void ORVSmallOrderStatusIcon::drawPending() {
    drawRingAnd(QColor::fromRgbF(0.557, 0.559, 0.543, 1),
                ORVBezierPath::roundStroke(polyline({{16, 7}, {16, 16.18}, {21.66, 21.83}}), 2));
}

void ORVSmallOrderStatusIcon::drawError() {
    ORVBezierPath mark = ORVBezierPath::roundedRect({15, 9, 2, 10}, 1);
    mark.addPath(ORVBezierPath::oval({15, 21, 2, 2}));
    drawRingAnd(ORVBrandColor::color(&OrvantaLibraryDelegate::badgeColor), mark);
}
