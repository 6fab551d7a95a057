/*
 * Draws the close cross in the caller's colour as one closed outline on a 32-unit canvas for the
 * 16-point image.
 */
#include "artwork/icons/ORVNavigationItemClose.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVNavigationItemClose::imageSize() {
    return {16, 16};
}

QImage ORVNavigationItemClose::imageWithColor(const QColor& color) {
    return ORVVectorImageRenderer::image(
        imageSize(), imageSize(), [&] { drawCanvasWithColor(color); }, color);
}

void ORVNavigationItemClose::drawCanvasWithColor(const QColor& color) {
    ORVBezierPath cross;
    // Visits the arms in turn: lower left, lower right, upper right, then upper left. Each arm
    // ends in a tip rounded by two cubics. The inner corners lie about 3 units from (16, 16) on
    // the axes, making each diagonal arm about 4.2 units wide.
    cross.moveTo(13.03, 16);
    cross.lineTo(0.62, 28.41);
    cross.curveTo({0.62, 31.37}, {-0.16, 29.18}, {-0.23, 30.52});
    cross.curveTo({3.58, 31.37}, {1.46, 32.21}, {2.73, 32.21});
    cross.lineTo(15.99, 18.96);
    cross.lineTo(28.4, 31.37);
    cross.curveTo({31.37, 31.37}, {29.18, 32.14}, {30.52, 32.21});
    cross.curveTo({31.37, 28.41}, {32.21, 30.52}, {32.21, 29.25});
    cross.lineTo(18.95, 16);
    cross.lineTo(31.37, 3.59);
    cross.curveTo({31.37, 0.63}, {32.14, 2.82}, {32.21, 1.48});
    cross.curveTo({28.4, 0.63}, {30.52, -0.21}, {29.25, -0.21});
    cross.lineTo(15.92, 13.11);
    cross.lineTo(3.51, 0.7);
    cross.curveTo({0.55, 0.7}, {2.73, -0.07}, {1.39, -0.14});
    cross.curveTo({0.62, 3.59}, {-0.23, 1.48}, {-0.16, 2.82});
    cross.lineTo(13.03, 16);
    cross.closeSubpath();
    ORVCanvas::setFillColor(color);
    ORVCanvas::fillPath(cross);
}
