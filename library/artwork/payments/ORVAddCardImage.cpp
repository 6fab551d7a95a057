/*
 * Draws the shared card-with-plus-badge base, then puts grey details on it: a row of digit marks,
 * two lines and a square.
 */
#include "artwork/payments/ORVAddCardImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "artwork/payments/ORVCardWithPlusBadge.h"

QSizeF ORVAddCardImage::imageSize() {
    return {36, 26};
}

QImage ORVAddCardImage::imageWithMaxSize(const QSizeF& maxSize) {
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(), [&] { drawCanvas1(); }, maxSize);
}

void ORVAddCardImage::drawCanvas1() {
    // The base comes first, so the details are painted over it.
    ORVCardWithPlusBadge::draw();
    ORVCanvas::setFillColor(ORVCardWithPlusBadge::lightGrey());
    // There are sixteen marks in four groups of four, 3 units apart within a group and 4 units
    // between groups: 15 to 19, 28 to 32, 41 to 45.
    for (const qreal x : {6, 9, 12, 15, 19, 22, 25, 28, 32, 35, 38, 41, 45, 48, 51, 54}) {
        ORVCanvas::fillPath(ORVBezierPath::roundedRect({x, 34, 2, 4}, 1));
    }
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({18, 42, 12, 2}, 1));
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({6, 46, 24, 2}, 1));
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({6, 16, 8, 8}, 1));
}
