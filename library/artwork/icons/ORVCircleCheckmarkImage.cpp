/*
 * Renders the green success mark with fixed colours and no brand input: a ring and a tick, both
 * filled in one green. The paths lie in a 96x96 box, twice the 48x48 nominal size.
 */
#include "artwork/icons/ORVCircleCheckmarkImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVCircleCheckmarkImage::imageSize() {
    return {48, 48};
}

QImage ORVCircleCheckmarkImage::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawCanvas(); });
}

void ORVCircleCheckmarkImage::drawCanvas() {
    const QColor green = QColor::fromRgbF(0.4745f, 0.7843f, 0.4627f, 1);

    ORVBezierPath ring = ORVBezierPath::circle({48, 48}, 48);
    // Reversing the inner circle of radius 44 cancels its area under the non-zero rule, which
    // leaves a ring 4 wide.
    ring.addPath(ORVBezierPath::circle({48, 48}, 44).toReversed());

    ORVBezierPath tick;
    tick.moveTo(66.29, 35.3);
    tick.lineTo(45.08, 56.52);
    tick.lineTo(33.77, 45.2);
    tick.curveTo({30.94, 45.2}, {32.99, 44.42}, {31.72, 44.42});
    tick.curveTo({30.94, 48.03}, {30.16, 45.98}, {30.16, 47.25});
    tick.lineTo(43.67, 60.76);
    tick.curveTo({46.49, 60.76}, {44.44, 61.54}, {45.72, 61.54});
    tick.lineTo(69.12, 38.13);
    tick.curveTo({69.12, 35.3}, {69.9, 37.35}, {69.9, 36.08});
    tick.curveTo({66.29, 35.3}, {68.34, 34.53}, {67.07, 34.53});
    tick.closeSubpath();

    ORVCanvas::setFillColor(green);
    // The tick lies wholly inside the ring's hole, so the two fills do not overlap.
    ORVCanvas::fillPath(ring);
    ORVCanvas::fillPath(tick);
}
