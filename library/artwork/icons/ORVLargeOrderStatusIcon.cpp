/*
 * Draws the order screen's two status pictures on a 128-unit canvas for the 64-point image. Each
 * picture first fills a white disc over the whole canvas and then paints its glyph on top. The
 * active picture hollows an arrow by subtracting a thin round stroke from a wider one along the
 * same centre lines. The pending picture is a grey ring with two hands.
 */
#include "artwork/icons/ORVLargeOrderStatusIcon.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "core/ORVAppUtil.h"

namespace {

// Leaves white as the current fill colour, so each caller must set its own colour after this and
// before drawing its glyph.
void fillDisc() {
    ORVCanvas::setFillColor(Qt::white);
    ORVCanvas::fillPath(ORVBezierPath::oval({0, 0, 128, 128}));
}

} // namespace

QSizeF ORVLargeOrderStatusIcon::imageSize() {
    return {64, 64};
}

QImage ORVLargeOrderStatusIcon::activeIcon() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawActive);
}

QImage ORVLargeOrderStatusIcon::pendingIcon() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawPending);
}

void ORVLargeOrderStatusIcon::drawActive() {
    // One app flavour, picked through ORVAppUtil, gets a fixed blue; every other app takes the
    // brand's primary button colour.
    const QColor arrowColor = ORVAppUtil::isDunstaveApp()
                                  ? QColor(6, 129, 209)
                                  : ORVBrandColor::color(&OrvantaLibraryDelegate::primaryButtonColor);
    fillDisc();

    // The outline, 2 units wide, of a bold arrow: what a 14-unit round pen covers along the
    // shaft and the barbs, less what a 10-unit one covers.
    QPainterPath centreLines = ORVBezierPath::polyline({{38, 64}, {86, 64}});
    centreLines.addPath(ORVBezierPath::polyline({{86, 64}, {66.2, 44.4}}));
    centreLines.addPath(ORVBezierPath::polyline({{86, 64}, {66.2, 83.8}}));
    // All three centre lines share the end point (86, 64), so each pair of strokes overlaps there
    // and the subtraction leaves one joined outline.
    const ORVBezierPath arrow(
        ORVBezierPath::roundStroke(centreLines, 14).subtracted(ORVBezierPath::roundStroke(centreLines, 10)));
    ORVCanvas::setFillColor(arrowColor);
    ORVCanvas::fillPath(arrow);
}

void ORVLargeOrderStatusIcon::drawPending() {
    fillDisc();
    ORVCanvas::setFillColor(QColor::fromRgbF(0.521, 0.521, 0.521, 1));
    // Radii 36.5 and 34.5 give a 2-unit rim centred on (64, 64), as wide as the hands' 2-unit
    // strokes.
    ORVCanvas::fillPath(ORVBezierPath::ring({64, 64}, 36.5, 34.5));
    // The hands meet at (64, 62), 2 units above the ring's centre. This one runs 12.7 units right
    // and down, about 18 long. The next runs 26 units up to y 36, well inside the ring's inner
    // edge at y 29.5.
    ORVCanvas::fillPath(ORVBezierPath::roundStroke(ORVBezierPath::polyline({{64, 62}, {76.7, 74.7}}), 2));
    ORVCanvas::fillPath(ORVBezierPath::roundStroke(ORVBezierPath::polyline({{64, 36}, {64, 62}}), 2));
}
