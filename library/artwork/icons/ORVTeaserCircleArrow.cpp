/*
 * Draws a thin ring and, inside it, a right-pointing chevron made of two rounded arms, all in the
 * caller's colour, through the caching renderer.
 */
#include "artwork/icons/ORVTeaserCircleArrow.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVTeaserCircleArrow::imageSize() {
    return {20, 20};
}

QImage ORVTeaserCircleArrow::imageWithColor(const QColor& color) {
    // The box is the drawing's own size, and the colour is a cache-key part, so each colour is
    // drawn once.
    return ORVVectorImageRenderer::image(
        imageSize(), imageSize(), [&] { drawCanvasWithColor(color); }, color);
}

void ORVTeaserCircleArrow::drawCanvasWithColor(const QColor& color) {
    ORVCanvas::setFillColor(color);
    // The canvas is 40x40 units for 20 points, so radii of 20 and 18 give a ring 2 units (1 point)
    // wide that touches the canvas edges.
    ORVCanvas::fillPath(ORVBezierPath::ring({20, 20}, 20, 18));

    // The two arms are two fills: where they overlap at the tip a translucent colour adds up.
    ORVBezierPath upper;
    // The upper arm runs from the tip near (26, 20) up-left to a rounded end near (16, 11.5); the
    // lower arm mirrors it about y = 20.
    upper.moveTo(23.1, 21.4);
    upper.lineTo(16, 14.3);
    upper.curveTo({16, 11.5}, {15.2, 13.5}, {15.2, 12.2});
    upper.lineTo(16, 11.5);
    upper.curveTo({18.8, 11.5}, {16.8, 10.7}, {18.1, 10.7});
    upper.lineTo(25.9, 18.6);
    upper.curveTo({25.9, 21.4}, {26.7, 19.4}, {26.7, 20.7});
    upper.lineTo(25.9, 21.4);
    upper.curveTo({23.1, 21.4}, {25.2, 22.2}, {23.9, 22.2});
    upper.closeSubpath();
    ORVCanvas::fillPath(upper);

    ORVBezierPath lower;
    lower.moveTo(25.9, 21.4);
    lower.lineTo(18.8, 28.5);
    lower.curveTo({16, 28.5}, {18, 29.3}, {16.7, 29.3});
    lower.lineTo(16, 28.5);
    lower.curveTo({16, 25.7}, {15.2, 27.7}, {15.2, 26.4});
    lower.lineTo(23.1, 18.6);
    lower.curveTo({25.9, 18.6}, {23.9, 17.8}, {25.2, 17.8});
    lower.lineTo(25.9, 18.6);
    lower.curveTo({25.9, 21.4}, {26.7, 19.4}, {26.7, 20.6});
    lower.closeSubpath();
    ORVCanvas::fillPath(lower);
}
