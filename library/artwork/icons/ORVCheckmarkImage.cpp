/*
 * Renders the list check mark in a given colour. imageWithMaxSize sets the fill colour inside the
 * drawing closure, and drawCheckbox fills one closed outline with whatever colour is current, so
 * it must run after setFillColor. The outline lies in about a 22x16 box, twice the 11x8 nominal
 * size.
 */
#include "artwork/icons/ORVCheckmarkImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVCheckmarkImage::imageSize() {
    return {11, 8};
}

QImage ORVCheckmarkImage::emptyImage() {
    return imageWithMaxSize(imageSize(), QColor(Qt::transparent));
}

QImage ORVCheckmarkImage::image() {
    return imageWithMaxSize(imageSize(), ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
}

QImage ORVCheckmarkImage::imageWithMaxSize(const QSizeF& maxSize, const QColor& color) {
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(),
        [&] {
            ORVCanvas::setFillColor(color);
            drawCheckbox();
        },
        maxSize, color);
}

void ORVCheckmarkImage::drawCheckbox() {
    ORVBezierPath tick;
    tick.moveTo(0.57, 8);
    tick.lineTo(7.52, 15.39);
    // The short curves at each end round off the tick's tips; their control points go slightly
    // outside the box, to -0.2 and 22.19.
    tick.curveTo({10.3, 15.39}, {8.29, 16.2}, {9.54, 16.2});
    tick.lineTo(21.43, 3.57);
    tick.curveTo({21.43, 0.61}, {22.19, 2.75}, {22.19, 1.42});
    tick.curveTo({18.65, 0.61}, {20.66, -0.2}, {19.41, -0.2});
    tick.lineTo(8.91, 10.96);
    tick.lineTo(3.35, 5.05);
    tick.curveTo({0.57, 5.05}, {2.59, 4.23}, {1.34, 4.23});
    tick.curveTo({0.57, 8}, {-0.19, 5.86}, {-0.19, 7.19});
    tick.closeSubpath();
    ORVCanvas::fillPath(tick);
}
