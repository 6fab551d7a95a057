/*
 * Draws a grey-framed white square with a grey location pin on an 88-unit canvas for the 44-point
 * image. The pin's head has a round hole.
 */
#include "artwork/icons/ORVMapFindPositionIcon.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVIconShapes.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVMapFindPositionIcon::imageSize() {
    return {44, 44};
}

QImage ORVMapFindPositionIcon::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawPosition(); });
}

void ORVMapFindPositionIcon::drawPosition() {
    ORVCanvas::setFillColor(QColor::fromRgbF(0.742, 0.742, 0.742, 1));
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({0, 0, 88, 88}, 4));
    ORVCanvas::setFillColor(Qt::white);
    // The white square is inset 2 units with radius 2 inside the grey square's radius 4. This
    // leaves an even 2-unit frame, corners included.
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({2, 2, 84, 84}, 2));

    ORVBezierPath pin(ORVIconShapes::locationPin({44.05, 40.05}, 15.05, {44, 63}));
    pin.addPath(ORVBezierPath::circle({44, 40}, 4));
    // Even-odd filling makes the circle in the pin's head a hole, whichever way the pin and the
    // circle run.
    pin.setUsesEvenOddFillRule(true);
    ORVCanvas::setFillColor(QColor::fromRgbF(0.492, 0.492, 0.492, 1));
    ORVCanvas::fillPath(pin);
}
