/*
 * Draws the three-bar menu icon, plain or with a badge dot, on a 46×40-unit canvas for the
 * 23×20-point image. Each result is marked always-original, so it keeps its own colours. The plain
 * form fills three full bars. The badge form swaps the top bar for a shortened one and fills the
 * dot last in the badge colour.
 */
#include "artwork/icons/ORVMenuBurger.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVImage.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

// A full-length bar: 40x4 canvas units with round ends, its top edge at `top`.
ORVBezierPath bar(qreal top) {
    // A radius of 2 on a 4-unit height makes both ends full semicircles.
    return ORVBezierPath::roundedRect(QRectF(0, top, 40, 4), 2);
}

// The top bar of the badge form: it stops short of the badge in a concave end.
ORVBezierPath shortenedTopBar() {
    // Its left end matches bar(6)'s round end. The right end is a concave curve from (34.08, 6) to
    // (36.11, 10), which keeps the bar clear of the dot centred on (41, 5) with radius 5.
    ORVBezierPath path;
    path.moveTo(34.08, 6);
    path.lineTo(2, 6);
    path.curveTo({0, 8}, {0.9, 6}, {0, 6.9});
    path.curveTo({2, 10}, {0, 9.1}, {0.9, 10});
    path.lineTo(36.11, 10);
    path.curveTo({34.08, 6}, {35.04, 8.95}, {34.3, 7.56});
    path.closeSubpath();
    return path;
}

QImage alwaysOriginal(const QImage& image) {
    return ORVImage::imageWithRenderingMode(image, ORVImage::RenderingMode::AlwaysOriginal);
}

} // namespace

QSizeF ORVMenuBurger::imageSize() {
    return {23, 20};
}

QImage ORVMenuBurger::imageWithColor(const QColor& color) {
    return alwaysOriginal(ORVVectorImageRenderer::image(
        imageSize(), imageSize(), [&] { drawBurgerWithColor(color); }, color));
}

QImage ORVMenuBurger::imageWithColor(const QColor& color, const QColor& badgeColor) {
    return alwaysOriginal(ORVVectorImageRenderer::image(
        imageSize(), imageSize(), [&] { drawBurgerWithColor(color, badgeColor); }, color, badgeColor));
}

void ORVMenuBurger::drawBurgerWithColor(const QColor& color) {
    ORVCanvas::setFillColor(color);
    for (const qreal top : {18.0, 6.0, 30.0}) {
        ORVCanvas::fillPath(bar(top));
    }
}

void ORVMenuBurger::drawBurgerWithColor(const QColor& color, const QColor& badgeColor) {
    ORVCanvas::setFillColor(color);
    ORVCanvas::fillPath(bar(18));
    ORVCanvas::fillPath(bar(30));
    ORVCanvas::fillPath(shortenedTopBar());
    ORVCanvas::setFillColor(badgeColor);
    // Filled last, so the dot covers whatever lies beneath it. It reaches x 46 and y 0, the
    // canvas's top right corner.
    ORVCanvas::fillPath(ORVBezierPath::circle({41, 5}, 5));
}
