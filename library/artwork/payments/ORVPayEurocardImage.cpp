/*
 * Spells a word in eight letters on an 80x8 canvas, twice its 40x4 nominal size. Each letter
 * function builds its shape from rectangles, ellipses and polygons with QPainterPath union (+) and
 * subtraction (-). Each places its shape at fixed x positions; letterR takes its left edge instead
 * so it can be used twice. drawCanvas fills all eight in one dark grey.
 */
#include "artwork/payments/ORVPayEurocardImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

// Each letter is built from plain figures (bars, ellipses, polygons) joined and cut with the
// path operations; its counters are holes of the result. Canvas units, 80x8.

QPainterPath bar(qreal x, qreal y, qreal width, qreal height) {
    QPainterPath path;
    path.addRect(x, y, width, height);
    return path;
}

QPainterPath ellipse(const QPointF& centre, qreal radiusX, qreal radiusY) {
    QPainterPath path;
    path.addEllipse(centre, radiusX, radiusY);
    return path;
}

QPainterPath letterE() {
    return ORVBezierPath::polygon({{0, 0.09},
                                   {8.05, 0.09},
                                   {8.05, 1.9},
                                   {2.3, 1.9},
                                   {2.3, 3.1},
                                   {7.4, 3.1},
                                   {7.4, 4.9},
                                   {2.3, 4.9},
                                   {2.3, 6.1},
                                   {8.05, 6.1},
                                   {8.05, 7.91},
                                   {0, 7.91}});
}

QPainterPath letterU() {
    const QPointF centre(13.48, 4.8);
    // The outer shape is a bar over the top half plus an ellipse for the round bottom. The inner
    // bar starts at y -1, above the letter, so subtracting it opens the top; it spans 11.21 to
    // 15.75, centred on 13.48.
    const QPainterPath outer = bar(8.91, 0.09, 9.14, 4.71) + ellipse(centre, 4.57, 3.2);
    const QPainterPath inner = bar(11.21, -1, 4.54, 5.8) + ellipse(centre, 2.27, 1.3);
    return outer - inner;
}

/// The R whose stem starts at `left`.
QPainterPath letterR(qreal left) {
    const QPainterPath stem = bar(left, 0.09, 2.3, 7.82);
    const QPainterPath bowl = bar(left, 0.09, 5.5, 4.9) + ellipse({left + 5.5, 2.54}, 2.9, 2.45);
    const QPainterPath leg = ORVBezierPath::polygon(
        {{left + 4.1, 4.9}, {left + 6.5, 4.9}, {left + 8.88, 7.91}, {left + 6.3, 7.91}, {left + 3.9, 5.0}});
    // The counter is cut after the union, so the leg and stem cannot refill it.
    const QPainterPath counter = bar(left + 2.3, 1.8, 3.2, 1.5) + ellipse({left + 5.5, 2.55}, 1.2, 0.75);
    return (stem + bowl + leg) - counter;
}

QPainterPath letterO() {
    const QPointF centre(33.815, 4);
    // The outer radius 4.995 puts the O between x 28.82 and 38.81, clear of its neighbours.
    return ellipse(centre, 4.995, 4) - ellipse(centre, 2.65, 2.15);
}

QPainterPath letterC() {
    const QPointF centre(44.245, 4);
    // The wedge reaches x 49.5, past the outer ellipse's right edge at 48.98, so the subtraction
    // opens the ring on that side.
    const QPainterPath opening = ORVBezierPath::polygon({{45.2, 4}, {49.5, 1.6}, {49.5, 6.4}});
    return ellipse(centre, 4.735, 4) - ellipse(centre, 2.45, 2.15) - opening;
}

QPainterPath letterA() {
    const QPainterPath outline = ORVBezierPath::polygon({{49.18, 7.91},
                                                         {53.3, 0.09},
                                                         {55.78, 0.09},
                                                         {59.9, 7.91},
                                                         {57.4, 7.91},
                                                         {56.7, 6.4},
                                                         {52.4, 6.4},
                                                         {51.7, 7.91}});
    // A triangle subtracted from inside the outline for the counter; the bar between the legs is
    // what remains below it, from 4.7 to 6.4.
    const QPainterPath counter = ORVBezierPath::polygon({{53.2, 4.7}, {54.54, 1.95}, {55.88, 4.7}});
    return outline - counter;
}

QPainterPath letterD() {
    const QPointF centre(75.26, 4);
    // The ellipse's right edge falls at 75.26 + 4.74 = 80, exactly the canvas width.
    const QPainterPath outer = bar(70.26, 0.09, 5.0, 7.82) + ellipse(centre, 4.74, 3.91);
    const QPainterPath counter = bar(72.56, 1.9, 2.7, 4.2) + ellipse(centre, 2.4, 2.1);
    return outer - counter;
}

} // namespace

QSizeF ORVPayEurocardImage::imageSize() {
    return {40, 4};
}

// Rendered at its nominal size only; the size goes in as both the target and the picture size.
QImage ORVPayEurocardImage::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawCanvas(); });
}

void ORVPayEurocardImage::drawCanvas() {
    ORVCanvas::setFillColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f, 1));
    for (const QPainterPath& letter :
         {letterE(), letterU(), letterR(19.08), letterO(), letterC(), letterA(), letterR(60.27), letterD()}) {
        ORVCanvas::fillPath(letter);
    }
}
