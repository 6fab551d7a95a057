/*
 * Draws the down chevron in the caller's colour as one closed outline on a 40×22-unit canvas for
 * the 20×11-point image.
 */
#include "artwork/icons/ORVNavigationItemDownArrow.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVNavigationItemDownArrow::imageSize() {
    return {20, 11};
}

QImage ORVNavigationItemDownArrow::imageWithColor(const QColor& color) {
    return ORVVectorImageRenderer::image(
        imageSize(), imageSize(), [&] { drawCanvasWithColor(color); }, color);
}

void ORVNavigationItemDownArrow::drawCanvasWithColor(const QColor& color) {
    ORVBezierPath chevron;
    // Each arm's end and the bottom tip, between (18.61, 21.43) and (21.39, 21.43), are rounded by
    // cubics. The inner vertex at (20, 17.26) stays sharp.
    chevron.moveTo(39.43, 0.57);
    chevron.curveTo({36.65, 0.57}, {38.66, -0.19}, {37.42, -0.19});
    chevron.lineTo(20, 17.26);
    chevron.lineTo(3.35, 0.57);
    chevron.curveTo({0.57, 0.57}, {2.58, -0.19}, {1.34, -0.19});
    chevron.curveTo({0.57, 3.35}, {-0.19, 1.34}, {-0.19, 2.59});
    chevron.lineTo(18.61, 21.43);
    chevron.curveTo({21.39, 21.43}, {19.38, 22.19}, {20.62, 22.19});
    chevron.lineTo(39.43, 3.35);
    chevron.curveTo({39.43, 0.57}, {40.19, 2.59}, {40.19, 1.34});
    chevron.closeSubpath();
    ORVCanvas::setFillColor(color);
    ORVCanvas::fillPath(chevron);
}
