#include "artwork/icons/ORVAddressIcons.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVIconShapes.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

QImage iconDrawnBy(void (*draw)()) {
    return ORVVectorImageRenderer::image(
        ORVAddressIcons::imageSize(), ORVAddressIcons::imageSize(),
        [&] {
            ORVCanvas::setFillColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryButtonColor));
            draw();
        },
        draw);
}

// The disc with `hole` cut out of it.
ORVBezierPath discWithout(const QPainterPath& hole) {
    ORVBezierPath disc = ORVBezierPath::circle({24, 24}, 24);
    disc.addPath(ORVBezierPath(hole).toReversed());
    return disc;
}

} // namespace

QSizeF ORVAddressIcons::imageSize() {
    return {24, 24};
}

QImage ORVAddressIcons::nearbyImage() {
    return iconDrawnBy(drawNearby);
}

QImage ORVAddressIcons::onMapImage() {
    return iconDrawnBy(drawOnmap);
}

void ORVAddressIcons::drawNearby() {
    // The arrow's corners clockwise on the screen, so that reversed it cuts a hole.
    ORVCanvas::fillPath(
        discWithout(ORVBezierPath::polygon({{33, 14}, {22.09, 36}, {22.09, 25.01}, {11, 25.01}})));
}

void ORVAddressIcons::drawOnmap() {
    ORVCanvas::fillPath(ORVBezierPath::oval({22, 21, 4, 4}));
    ORVCanvas::fillPath(discWithout(ORVIconShapes::locationPin({24, 23}, 8, {24, 35})));
}
