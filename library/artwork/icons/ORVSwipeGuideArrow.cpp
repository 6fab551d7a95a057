/*
 * Draws a chevron out of two filled bars meeting at a tip on the right, and gets the left-pointing
 * arrow by mirroring the right-pointing image.
 */
#include "artwork/icons/ORVSwipeGuideArrow.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVImage.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVSwipeGuideArrow::imageSize() {
    return {9, 15};
}

QImage ORVSwipeGuideArrow::imageWithMaxSize(const QSizeF& maxSize, bool forward, const QColor& color) {
    const QImage pointingRight = ORVVectorImageRenderer::image(
        maxSize, imageSize(),
        [&] {
            ORVCanvas::setFillColor(color);
            drawCanvas1();
        },
        color);
    // Only the right-pointing image is cached; the mirrored copy is made again on every call.
    return forward ? pointingRight
                   : ORVImage::imageWithOrientation(pointingRight, ORVImage::Orientation::UpMirrored);
}

void ORVSwipeGuideArrow::drawCanvas1() {
    // Canvas units are twice the 9x15 points, so 18x30: the upper bar runs down from the top left
    // to the tip near (17.56, 15.22), and the lower bar runs back to the bottom left.
    const QList<QList<QPointF>> bars = {
        {{3.42, 1.08}, {17.56, 15.22}, {14.73, 18.05}, {0.59, 3.91}},
        {{14.73, 12.39}, {17.56, 15.22}, {3.42, 29.36}, {0.59, 26.54}},
    };
    for (const QList<QPointF>& corners : bars) {
        ORVBezierPath bar = ORVBezierPath::polygon(corners);
        bar.setFillRule(Qt::OddEvenFill);
        ORVCanvas::fillPath(bar);
    }
}
