/*
 * Draws the address picker's two disc icons through ORVVectorImageRenderer, tinted with the
 * brand's primary button colour. Each icon is a filled disc with a figure cut out of it:
 * discWithout appends the figure reversed, so under the disc's winding fill rule the figure's area
 * cancels out.
 */
#include "artwork/icons/ORVAddressIcons.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVIconShapes.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

// The disc with `hole` cut out of it.
ORVBezierPath discWithout(const QPainterPath& hole) {
    // The disc is drawn clockwise on the screen from its top, so a hole must also run clockwise
    // before it is reversed.
    ORVBezierPath disc = ORVBezierPath::circle({24, 24}, 24);
    disc.addPath(ORVBezierPath(hole).toReversed());
    return disc;
}

} // namespace

QSizeF ORVAddressIcons::imageSize() {
    return {24, 24};
}

QImage ORVAddressIcons::nearbyImage() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawNearby,
                                                &OrvantaLibraryDelegate::primaryButtonColor);
}

QImage ORVAddressIcons::onMapImage() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawOnmap,
                                                &OrvantaLibraryDelegate::primaryButtonColor);
}

void ORVAddressIcons::drawNearby() {
    // The arrow's corners clockwise on the screen, so that reversed it cuts a hole.
    ORVCanvas::fillPath(
        discWithout(ORVBezierPath::polygon({{33, 14}, {22.09, 36}, {22.09, 25.01}, {11, 25.01}})));
}

void ORVAddressIcons::drawOnmap() {
    // This small dot is centred on (24, 23), the same point as the pin's head, and is filled
    // separately so it stays solid inside the cut-out pin.
    ORVCanvas::fillPath(ORVBezierPath::oval({22, 21, 4, 4}));
    ORVCanvas::fillPath(discWithout(ORVIconShapes::locationPin({24, 23}, 8, {24, 35})));
}
