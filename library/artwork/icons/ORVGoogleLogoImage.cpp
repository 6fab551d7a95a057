#include "artwork/icons/ORVGoogleLogoImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVSignInGlyphColor.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

constexpr qreal kKappa = 0.55;

// A counter of the g: an oval through its leftmost, top, rightmost and bottom points, running
// clockwise on the screen, the other way round from the letter's outline.
ORVBezierPath counter(QPointF left, QPointF top, QPointF right, QPointF bottom) {
    ORVBezierPath path;
    path.moveTo(left);
    path.curveTo(top, {left.x(), left.y() - kKappa * (left.y() - top.y())},
                 {top.x() - kKappa * (top.x() - left.x()), top.y()});
    path.curveTo(right, {top.x() + kKappa * (right.x() - top.x()), top.y()},
                 {right.x(), right.y() - kKappa * (right.y() - top.y())});
    path.curveTo(bottom, {right.x(), right.y() + kKappa * (bottom.y() - right.y())},
                 {bottom.x() + kKappa * (right.x() - bottom.x()), bottom.y()});
    path.curveTo(left, {bottom.x() - kKappa * (bottom.x() - left.x()), bottom.y()},
                 {left.x(), left.y() + kKappa * (bottom.y() - left.y())});
    path.closeSubpath();
    return path;
}

} // namespace

QSizeF ORVGoogleLogoImage::imageSize() {
    return {10, 16};
}

QImage ORVGoogleLogoImage::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawCanvas1(); });
}

void ORVGoogleLogoImage::drawCanvas1() {
    ORVBezierPath g;
    // Up the right side of the link between the loops, round the upper bowl to the ear.
    g.moveTo(16.1, 18.18);
    g.curveTo({15.24, 12.48}, {14.9, 16.58}, {14.7, 14.28});
    g.curveTo({17.96, 7.43}, {16.34, 10.57}, {17.96, 9.23});
    g.curveTo({15.35, 2.1}, {17.96, 5.3}, {16.31, 3.38});
    g.lineTo(17.76, 2.1);
    g.lineTo(19.82, 0);
    // Along the top and down the left of the upper bowl.
    g.curveTo({10.62, 0}, {16.5, 0}, {13.5, 0});
    g.curveTo({2.07, 7.36}, {5.9, 0}, {2.07, 3.29});
    g.curveTo({9.91, 14.4}, {2.07, 11.25}, {5.58, 14.4});
    // The link's hook into the top of the lower loop, and round that loop.
    g.curveTo({10.74, 18.67}, {12.41, 14.4}, {13.24, 18.42});
    g.curveTo({0, 25.69}, {4.83, 19.2}, {0, 21.8});
    g.curveTo({9.79, 32}, {0, 29.16}, {4.41, 32});
    g.curveTo({20, 24.8}, {15.41, 32}, {20, 28.76});
    g.curveTo({16.1, 18.18}, {20, 22.3}, {17.3, 19.78});
    g.closeSubpath();
    g.addPath(counter({5.53, 7.27}, {9.24, 1.48}, {14.27, 7.61}, {10.79, 12.99}));
    g.addPath(counter({3.46, 24.98}, {10.28, 19.79}, {16.82, 25.13}, {9.82, 30.24}));
    ORVCanvas::setFillColor(ORVSignInGlyphColor::nearWhite());
    ORVCanvas::fillPath(g);
}
