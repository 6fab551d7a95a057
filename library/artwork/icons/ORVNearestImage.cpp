/*
 * Draws the grey arrow marking the closest street number as one filled four-corner polygon, laid
 * out on coordinates that run from 0 to 32 across the 16-point image.
 */
#include "artwork/icons/ORVNearestImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVNearestImage::imageSize() {
    return {16, 16};
}

QImage ORVNearestImage::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawCanvas(); });
}

void ORVNearestImage::drawCanvas() {
    // These are the same RGB values as the pending order-status ring's grey.
    ORVCanvas::setFillColor(QColor::fromRgbF(0.557, 0.559, 0.543, 1));
    ORVCanvas::fillPath(ORVBezierPath::polygon({{0, 14.68}, {32, 0}, {17.46, 32}, {17.46, 14.68}}));
}
