/*
 * Draws the plus sign in the caller's colour as one closed outline on a 32-unit canvas for the
 * 16-point image.
 */
#include "artwork/icons/ORVNavigationItemPlus.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVNavigationItemPlus::imageSize() {
    return {16, 16};
}

QImage ORVNavigationItemPlus::imageWithColor(const QColor& color) {
    return ORVVectorImageRenderer::image(
        imageSize(), imageSize(), [&] { drawCanvasWithColor(color); }, color);
}

void ORVNavigationItemPlus::drawCanvasWithColor(const QColor& color) {
    ORVBezierPath plus;
    // Both bars are 32 units long and 4 units thick, centred on x 16 and y 16. Each end is a
    // semicircle of radius 2, made of two quarter-circle cubics whose handles sit 1.1 (0.5523 × 2)
    // along from their end points.
    plus.moveTo(30, 14);
    plus.lineTo(18, 14);
    plus.lineTo(18, 2);
    plus.curveTo({16, 0}, {18, 0.9}, {17.1, 0});
    plus.curveTo({14, 2}, {14.9, 0}, {14, 0.9});
    plus.lineTo(14, 14);
    plus.lineTo(2, 14);
    plus.curveTo({0, 16}, {0.9, 14}, {0, 14.9});
    plus.curveTo({2, 18}, {0, 17.1}, {0.9, 18});
    plus.lineTo(14, 18);
    plus.lineTo(14, 30);
    plus.curveTo({16, 32}, {14, 31.1}, {14.9, 32});
    plus.curveTo({18, 30}, {17.1, 32}, {18, 31.1});
    plus.lineTo(18, 18);
    plus.lineTo(30, 18);
    plus.curveTo({32, 16}, {31.1, 18}, {32, 17.1});
    plus.curveTo({30, 14}, {32, 14.9}, {31.1, 14});
    plus.closeSubpath();
    ORVCanvas::setFillColor(color);
    ORVCanvas::fillPath(plus);
}
