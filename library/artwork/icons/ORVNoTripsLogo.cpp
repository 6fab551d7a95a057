#include "artwork/icons/ORVNoTripsLogo.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVNoTripsLogo::imageSize() {
    return {52, 67};
}

QImage ORVNoTripsLogo::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawCanvas(); });
}

void ORVNoTripsLogo::drawCanvas() {
    // The pad with eight binding loops on its top edge, each 4 wide with a round top, less its
    // inside: a border 4 units wide.
    QPainterPath outside = ORVBezierPath::roundedRect(QRectF(QPointF(0, 6), QPointF(104, 134)), 5.1);
    for (qreal left = 15; left <= 85; left += 10) {
        outside = outside.united(ORVBezierPath::roundedRect({left, 0, 4, 8}, 2));
    }
    const ORVBezierPath pad(
        outside.subtracted(ORVBezierPath::roundedRect(QRectF(QPointF(4, 10), QPointF(100, 130)), 1.1)));

    ORVCanvas::setFillColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight));
    ORVCanvas::fillPath(pad);
    for (qreal top = 28; top <= 108; top += 20) {
        ORVCanvas::fillPath(ORVBezierPath::roundedRect({18.65, top, 12, 4}, 2));
        ORVCanvas::fillPath(ORVBezierPath::roundedRect({38.65, top, 48, 4}, 2));
    }
}
