/*
 * Draws the call icon on a 48-unit square: a handset, then a ring of radius 24 to 22 at half
 * alpha.
 */
#include "artwork/icons/ORVCallCustomerServiceIcon.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVIconShapes.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVCallCustomerServiceIcon::imageSize() {
    return {24, 24};
}

QImage ORVCallCustomerServiceIcon::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawPhone(); });
}

void ORVCallCustomerServiceIcon::drawPhone() {
    // With no brand object this colour is invalid, so both setFillColor calls are ignored and the
    // existing brush fills both shapes.
    const QColor color = ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor);
    ORVCanvas::setFillColor(color);
    ORVCanvas::fillPath(ORVIconShapes::handset(QRectF(QPointF(11.2, 12.91), QPointF(35.1, 36.85))));
    ORVCanvas::setFillColor(ORVCanvas::colorWithAlpha(color, 0.5));
    ORVCanvas::fillPath(ORVBezierPath::ring({24, 24}, 24, 22));
}
