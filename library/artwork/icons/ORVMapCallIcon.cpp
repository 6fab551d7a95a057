/*
 * Draws a grey telephone handset inside a thin, lighter-grey ring on a 72-unit canvas for the
 * 36-point image.
 */
#include "artwork/icons/ORVMapCallIcon.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVIconShapes.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVMapCallIcon::imageSize() {
    return {36, 36};
}

QImage ORVMapCallIcon::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawPhone(); });
}

void ORVMapCallIcon::drawPhone() {
    ORVCanvas::setFillColor(QColor::fromRgbF(0.492, 0.492, 0.492, 1));
    ORVCanvas::fillPath(ORVIconShapes::handset(QRectF(QPointF(20.1, 19.9), QPointF(52.0, 51.9))));
    ORVCanvas::setFillColor(QColor::fromRgbF(0.742, 0.742, 0.742, 1));
    // Radii 36 and 34 around (36, 36) make a 2-unit rim that touches all four canvas edges.
    ORVCanvas::fillPath(ORVBezierPath::ring({36, 36}, 36, 34));
}
