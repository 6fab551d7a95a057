/*
 * Draws a white information mark on a 20-unit grid for a 10-point image. It is a ring 2 wide, a 2
 * by 2 dot from y 5 to 7 and a 2 by 6 stem from y 9 to 15, both centred on x 10.
 */
#include "artwork/icons/ORVSmallInfoIcon.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVSmallInfoIcon::imageSize() {
    return {10, 10};
}

QImage ORVSmallInfoIcon::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawInfoicon(); });
}

void ORVSmallInfoIcon::drawInfoicon() {
    ORVCanvas::setFillColor(Qt::white);
    ORVCanvas::fillPath(ORVBezierPath::ring({10, 10}, 10, 8));
    // A radius of 0 keeps the dot and stem square.
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({9, 5, 2, 2}, 0));
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({9, 9, 2, 6}, 0));
}
