/*
 * Draws one filled navigation arrow in the caller's colour on a 108-unit canvas for the 54-point
 * image; everything else stays clear.
 */
#include "artwork/icons/ORVMapMyPositionButton.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVMapMyPositionButton::imageSize() {
    return {54, 54};
}

QImage ORVMapMyPositionButton::imageWithColor(const QColor& color) {
    return ORVVectorImageRenderer::image(
        imageSize(), imageSize(), [&] { drawCanvasWithColor(color); }, color);
}

void ORVMapMyPositionButton::drawCanvasWithColor(const QColor& color) {
    ORVCanvas::setFillColor(color);
    // Three corners form the arrowhead's outer points; the fourth, (52.64, 55.51), is the concave
    // notch at the tail.
    ORVCanvas::fillPath(ORVBezierPath::polygon({{33, 55.51}, {69, 39}, {52.64, 75}, {52.64, 55.51}}));
}
