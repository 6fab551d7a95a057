/*
 * Renders the favourites star in the brand's primary icon colour. image reads the colour from
 * ORVBrandColor inside the drawing closure, and drawIconWithFillColor fills one path made of two
 * star outlines. The paths lie in a 36x36 box, twice the 18x18 nominal size.
 */
#include "artwork/icons/ORVFavoriteMenuIcon.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVFavoriteMenuIcon::imageSize() {
    return {18, 18};
}

QImage ORVFavoriteMenuIcon::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] {
        drawIconWithFillColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryIconColor));
    });
}

void ORVFavoriteMenuIcon::drawIconWithFillColor(const QColor& fillColor) {
    // The outer star runs anticlockwise on the screen from its top point and the inner one runs
    // clockwise. Under the non-zero rule the inner area therefore cancels, and only a band about
    // 4.5 wide at the top point stays filled.
    ORVBezierPath star = ORVBezierPath::polygon({{18, 2},
                                                 {12.75, 12.53},
                                                 {1, 14.22},
                                                 {9.5, 22.42},
                                                 {7.49, 34},
                                                 {18, 28.53},
                                                 {28.51, 34},
                                                 {26.5, 22.42},
                                                 {35, 14.22},
                                                 {23.25, 12.53}});
    star.addPath(ORVBezierPath::polygon({{11.47, 22.76}, {11.65, 21.72}, {10.89, 20.98}, {5.33, 15.62},
                                         {13.03, 14.51}, {14.07, 14.36}, {14.54, 13.43}, {18, 6.48},
                                         {21.46, 13.43}, {21.93, 14.36}, {22.97, 14.51}, {30.67, 15.62},
                                         {25.11, 20.98}, {24.35, 21.72}, {24.53, 22.76}, {25.85, 30.36},
                                         {18.92, 26.76}, {18, 26.28},    {17.08, 26.76}, {10.15, 30.36}}));
    ORVCanvas::setFillColor(fillColor);
    ORVCanvas::fillPath(star);
}
