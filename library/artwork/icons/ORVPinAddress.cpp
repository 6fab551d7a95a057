/*
 * Draws the address pin in the brand's dark text colour on a 24 by 30 grid for the 12 by 15 point
 * image. The pin and its hole are built as one path and filled once.
 */
#include "artwork/icons/ORVPinAddress.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVIconShapes.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVPinAddress::imageSize() {
    return {12, 15};
}

QImage ORVPinAddress::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] {
        drawPinAdressWithFillColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
    });
}

void ORVPinAddress::drawPinAdressWithFillColor(const QColor& fillColor) {
    // The head is centred at (12, 12) with radius 12, so it spans the full 24 width, and the tip
    // is at y 30 on the bottom edge.
    ORVBezierPath pin(ORVIconShapes::locationPin({12, 12}, 12, {12, 30}));
    // The circle is added reversed, running against the pin, so it leaves a hole of radius 3 at
    // the head's centre.
    pin.addPath(ORVBezierPath::circle({12, 12}, 3).toReversed());
    ORVCanvas::setFillColor(fillColor);
    ORVCanvas::fillPath(pin);
}
