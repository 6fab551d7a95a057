/*
 * Draws the favourite star as a star-shaped band, an outer star with a smaller inner star cut out,
 * filled grey or in the brand's primary button colour and rendered through the shared caching
 * renderer.
 */
#include "artwork/icons/ORVStarImage.h"

#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVStarOutline.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVStarImage::imageSize() {
    return {24, 24};
}

QImage ORVStarImage::uncheckedStarWithMaxSize(const QSizeF& maxSize) {
    // Each lambda has its own type, so the grey and the brand-coloured star are cached under
    // different keys.
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(), [&] { drawStarsWithFillColor(QColor(145, 145, 145)); }, maxSize);
}

QImage ORVStarImage::checkedStarWithMaxSize(const QSizeF& maxSize) {
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(),
        [&] { drawStarsWithFillColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryButtonColor)); },
        maxSize);
}

void ORVStarImage::drawStarsWithFillColor(const QColor& fillColor) {
    // Points are canvas units, twice the 24-point size, so they sit on a 48x48 canvas; the outer
    // tip at (24, 3) lies above the inner tip at (24, 12.06), and the band between them is what
    // gets filled.
    const ORVStarOutline::Star outer{{{24, 3}, {46, 19.04}, {37.6, 45}, {10.4, 45}, {2, 19.04}},
                                     {{30.8, 16.83}, {35, 29.81}, {24, 37.83}, {13, 29.81}, {17.2, 16.83}}};
    const ORVStarOutline::Star inner{
        {{24, 12.06}, {37.43, 21.84}, {32.29, 37.68}, {15.71, 37.68}, {10.57, 21.84}},
        {{28.14, 20.48}, {30.7, 28.41}, {24, 33.3}, {17.3, 28.41}, {19.86, 20.48}}};
    ORVCanvas::setFillColor(fillColor);
    ORVCanvas::fillPath(ORVStarOutline::outline(outer, inner));
}
