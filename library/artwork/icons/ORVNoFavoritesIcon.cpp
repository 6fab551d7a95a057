/*
 * Draws a ring with a star outline inside it. image() passes the brand's light text colour for
 * both the star and the ring, so the whole icon is one colour. drawIconWithStarColor fills the
 * ring first and then the star, and the coordinates span 128 units across the 64-point image.
 */
#include "artwork/icons/ORVNoFavoritesIcon.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVStarOutline.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVNoFavoritesIcon::imageSize() {
    return {64, 64};
}

QImage ORVNoFavoritesIcon::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] {
        const QColor color = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight);
        drawIconWithStarColor(color, color);
    });
}

void ORVNoFavoritesIcon::drawIconWithStarColor(const QColor& starColor, const QColor& circleColor) {
    ORVCanvas::setFillColor(circleColor);
    // The centre is 64 and the radii are 64 and 60, so the ring is 4 units wide and touches all
    // four edges of the 128-unit grid.
    ORVCanvas::fillPath(ORVBezierPath::ring({64, 64}, 64, 60));

    // Each star lists its five tips clockwise from the top, then the five inner corners between
    // them. The inner star's top tip sits 8.96 units lower than the outer one's.
    const ORVStarOutline::Star outer{
        {{64, 36.71}, {93, 57.56}, {81.92, 91.29}, {46.08, 91.29}, {35, 57.56}},
        {{72.96, 54.67}, {78.5, 71.54}, {64, 81.97}, {49.5, 71.54}, {55.04, 54.67}}};
    const ORVStarOutline::Star inner{
        {{64, 45.67}, {84.34, 60.35}, {76.6, 84.02}, {51.4, 84.02}, {43.66, 60.35}},
        {{70.32, 58.34}, {74.2, 70.14}, {64, 77.46}, {53.8, 70.14}, {57.68, 58.34}}};
    ORVCanvas::setFillColor(starColor);
    ORVCanvas::fillPath(ORVStarOutline::outline(outer, inner));
}
