/*
 * Draws a side view of a car on a 60x24 canvas, twice its 30x12 nominal size. There are three
 * paths: the body with window holes, two ring-shaped wheels, and a small roof sign. All are filled
 * in one grey, in the order body, wheels, sign.
 */
#include "artwork/payments/ORVPayCarImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

// A tyre: the ellipse with its inside left empty.
ORVBezierPath wheel(const QPointF& centre) {
    // The outer oval is 7.94 by 8.34 and the inner 5.16 by 5.42, both centred. Under even-odd this
    // leaves a rim about 1.4 thick.
    ORVBezierPath tyre = ORVBezierPath::oval({centre.x() - 3.97, centre.y() - 4.17, 7.94, 8.34});
    tyre.addPath(ORVBezierPath::oval({centre.x() - 2.58, centre.y() - 2.71, 5.16, 5.42}));
    tyre.setUsesEvenOddFillRule(true);
    return tyre;
}

} // namespace

QSizeF ORVPayCarImage::imageSize() {
    return {30, 12};
}

QImage ORVPayCarImage::imageWithMaxSize(const QSizeF& maxSize) {
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(), [&] { drawCanvas1(); }, maxSize);
}

void ORVPayCarImage::drawCanvas1() {
    // The body: a squared-off tail on the left, the roof sloping into the windscreen, a low
    // bonnet, and an arch over each wheel; the three side windows are inner figures.
    ORVBezierPath body;
    body.moveTo(0.3, 4.4);
    body.curveTo({2.3, 2.4}, {0.3, 3.3}, {1.2, 2.4});
    body.lineTo(39.6, 2.4);
    body.curveTo({42.1, 3.6}, {40.6, 2.4}, {41.5, 2.9});
    body.lineTo(46.6, 9.1);
    body.lineTo(57.4, 10.9);
    body.curveTo({59.7, 13.6}, {58.8, 11.2}, {59.7, 12.3});
    body.lineTo(59.7, 18.1);
    body.curveTo({57.7, 20.1}, {59.7, 19.2}, {58.8, 20.1});
    body.lineTo(54.1, 20.1);
    // Each arch is a curve between the body's lower edge points, lifted to y 12.6. This one spans
    // 43.0 to 54.1, centred at 48.55 over the wheel at 48.57; the rear arch spans 8.3 to 19.4,
    // centred over 13.82.
    body.curveTo({43.0, 20.1}, {54.1, 12.6}, {43.0, 12.6});
    body.lineTo(19.4, 20.1);
    body.curveTo({8.3, 20.1}, {19.4, 12.6}, {8.3, 12.6});
    body.lineTo(2.3, 20.1);
    body.curveTo({0.3, 18.1}, {1.2, 20.1}, {0.3, 19.2});
    body.closeSubpath();
    body.addPath(ORVBezierPath::roundedRect(QRectF(QPointF(7.7, 4.4), QPointF(16.7, 8.5)), 0.8));
    body.addPath(ORVBezierPath::roundedRect(QRectF(QPointF(18.1, 4.4), QPointF(26.5, 8.5)), 0.8));
    body.addPath(ORVBezierPath::roundedPolygon({{28.7, 4.4}, {36.9, 4.4}, {38.7, 8.5}, {28.7, 8.5}}, {0.8}));
    // Even-odd turns the three window figures into holes, whatever direction they run in.
    body.setUsesEvenOddFillRule(true);

    // Its lower edge at 4.34 reaches below the roof line at 2.4. Since both are the same grey, the
    // sign reads as joined to the roof.
    ORVBezierPath sign = ORVBezierPath::roundedRect(QRectF(QPointF(25.31, 0.52), QPointF(29.36, 4.34)), 1.5);
    sign.setUsesEvenOddFillRule(true);

    ORVCanvas::setFillColor(QColor::fromRgbF(0.333, 0.333, 0.333, 1));
    ORVCanvas::fillPath(body);
    // Wheel tops at 19.46 - 4.17 = 15.29 sit under the arches, and their bottoms reach 23.63, just
    // inside the 24-high canvas.
    ORVCanvas::fillPath(wheel({13.82, 19.46}));
    ORVCanvas::fillPath(wheel({48.57, 19.46}));
    ORVCanvas::fillPath(sign);
}
