/*
 * Draws one up arrow, copies it turned half a turn to make the down arrow, and fills both in the
 * brand's dark text colour.
 */
#include "artwork/icons/ORVSwitchAddressArrow.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

#include <QTransform>

QSizeF ORVSwitchAddressArrow::imageSize() {
    return {14, 20};
}

QImage ORVSwitchAddressArrow::image() {
    // The box is the drawing's own size, so the image is always 14x20 points; the brand's colour
    // reaches the cache key through the brand and delegate parts.
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawCanvas(); });
}

void ORVSwitchAddressArrow::drawCanvas() {
    // The shaft widens from 2 at its round lower end to 3.86 under the head.
    ORVBezierPath up;
    up.moveTo(9, 21);
    up.curveTo({10, 22}, {9, 21.55}, {9.45, 22});
    up.curveTo({11, 21}, {10.55, 22}, {11, 21.55});
    up.lineTo(11.93, 7.13);
    up.lineTo(16.24, 11.37);
    up.curveTo({19.36, 11.37}, {17.1, 12.21}, {18.5, 12.21});
    up.curveTo({19.36, 8.3}, {20.21, 10.52}, {20.21, 9.14});
    up.lineTo(11.56, 0.63);
    up.curveTo({8.44, 0.63}, {10.7, -0.21}, {9.3, -0.21});
    up.lineTo(0.64, 8.3);
    up.curveTo({0.64, 11.37}, {-0.21, 9.14}, {-0.21, 10.52});
    up.curveTo({3.76, 11.37}, {1.5, 12.21}, {2.9, 12.21});
    up.lineTo(8.07, 7.13);
    up.lineTo(9, 21);
    up.closeSubpath();
    // A half turn about (14, 20), the centre of the 28x40 canvas, maps (x, y) to (28 − x, 40 − y):
    // the up arrow's tip near (10, 0) lands at (18, 40), so the copy points down at the right.
    const ORVBezierPath down(QTransform().translate(14, 20).rotate(180).translate(-14, -20).map(up));

    ORVCanvas::setFillColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
    ORVCanvas::fillPath(up);
    ORVCanvas::fillPath(down);
}
