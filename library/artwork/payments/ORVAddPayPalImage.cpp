#include "artwork/payments/ORVAddPayPalImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "artwork/payments/ORVCardWithPlusBadge.h"

#include <QTransform>

namespace {

// A plain capital P leaning to the right, with its counter cut out (even-odd), fitted to `box`.
// Drawn upright in a 10x14 box, then slanted.
ORVBezierPath slantedP(const QRectF& box) {
    ORVBezierPath letter;
    letter.moveTo(0, 14);
    letter.lineTo(0, 0);
    letter.lineTo(6, 0);
    letter.curveTo({10, 4}, {8.4, 0}, {10, 1.6});
    letter.curveTo({6, 8}, {10, 6.4}, {8.4, 8});
    letter.lineTo(3.2, 8);
    letter.lineTo(3.2, 14);
    letter.closeSubpath();
    letter.addPath(ORVBezierPath::roundedRect({3.2, 2.6, 3.4, 2.8}, 1.4));
    letter.setUsesEvenOddFillRule(true);

    // Lean: the top moves right by a fifth of the height.
    const QPainterPath slanted = QTransform(1, 0, -0.2, 1, 0, 0).map(letter);
    const QRectF bounds = slanted.boundingRect();
    ORVBezierPath fitted(QTransform()
                             .translate(box.left(), box.top())
                             .scale(box.width() / bounds.width(), box.height() / bounds.height())
                             .translate(-bounds.left(), -bounds.top())
                             .map(slanted));
    fitted.setUsesEvenOddFillRule(true);
    return fitted;
}

} // namespace

QSizeF ORVAddPayPalImage::imageSize() {
    return {36, 26};
}

QImage ORVAddPayPalImage::imageWithMaxSize(const QSizeF& maxSize) {
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(), [&] { drawCanvas1(); }, maxSize);
}

void ORVAddPayPalImage::drawCanvas1() {
    ORVCardWithPlusBadge::draw();

    // A neutral mark in the wallet's blues: the rear letter, the front one set lower and to the
    // right, and last where they overlap.
    const ORVBezierPath rear = slantedP(QRectF(QPointF(20.2, 18.2), QPointF(39.9, 41.4)));
    const ORVBezierPath front = slantedP(QRectF(QPointF(25.5, 24.8), QPointF(42.0, 44.3)));
    ORVBezierPath overlap(rear.intersected(front));
    overlap.setUsesEvenOddFillRule(true);

    ORVCanvas::setFillColor(QColor::fromRgbF(0.005, 0.123, 0.454, 1));
    ORVCanvas::fillPath(rear);
    ORVCanvas::setFillColor(QColor::fromRgbF(0.066, 0.536, 0.839, 1));
    ORVCanvas::fillPath(front);
    ORVCanvas::setFillColor(QColor::fromRgbF(0.007, 0.082, 0.337, 1));
    ORVCanvas::fillPath(overlap);
}
