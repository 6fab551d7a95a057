/*
 * Renders the map's car marker through ORVVectorImageRenderer. Its drawing closure paints, back to
 * front, a grey pointer, a white plate with a grey edge, a faint shadow, the ball and the taxi
 * front. The paths lie in a 132x140 box, twice the 66x70 nominal size.
 */
#include "artwork/icons/ORVCarOnMap.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVTaxiFront.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVCarOnMap::imageSize() {
    return {66, 70};
}

QImage ORVCarOnMap::imageWithMaxSize(const QSizeF& maxSize, const QColor& carColor, const QColor& ballColor) {
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(), [&] { drawCanvasWithCarColor(carColor, ballColor); }, maxSize, carColor,
        ballColor);
}

void ORVCarOnMap::drawCanvasWithCarColor(const QColor& carColor, const QColor& ballColor) {
    const QColor grey = QColor::fromRgbF(0.521, 0.521, 0.521, 1);

    // The diamond is painted before the plate. The plate hides all of it except the tip below its
    // edge, which reaches down to y 78.49.
    ORVBezierPath pointer = ORVBezierPath::polygon({{57.51, 70}, {66, 61.51}, {74.49, 70}, {66, 78.49}});
    pointer.setUsesEvenOddFillRule(true);
    ORVCanvas::setFillColor(grey);
    ORVCanvas::fillPath(pointer);

    // The plate is inset by 1 so that the 2-wide stroke, centred on the edge, reaches exactly 0
    // and 132 across and 0 and 70 down.
    const ORVBezierPath plate = ORVBezierPath::roundedRect({1, 1, 130, 68}, 4);
    ORVCanvas::setFillColor(Qt::white);
    ORVCanvas::fillPath(plate);
    ORVCanvas::setStrokeColor(grey);
    ORVCanvas::strokePath(plate, 2);

    ORVCanvas::setFillColor(ORVCanvas::colorWithAlpha(Qt::black, 0.2));
    ORVCanvas::fillPath(ORVBezierPath::oval({39, 83, 54, 54}));

    const ORVBezierPath ball = ORVBezierPath::oval({40, 82.03, 52, 52});
    ORVCanvas::setFillColor(ballColor);
    ORVCanvas::fillPath(ball);
    ORVCanvas::setStrokeColor(Qt::white);
    ORVCanvas::strokePath(ball, 2);

    // Windscreen and headlights are holes through which the ball shows.
    ORVCanvas::setFillColor(carColor);
    ORVCanvas::fillPath(ORVTaxiFront::solid(QRectF(QPointF(51.75, 96), QPointF(80.17, 119.72))));
}
