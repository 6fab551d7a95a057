/*
 * Draws a pair of passengers and a clock on a 40-unit square. Each icon's draw function is passed
 * to ORVVectorImageRenderer::imageDrawnBy with imageSize() and the brand's primary icon colour
 * role. Each person is a ring head over a hollow dome with 2-unit walls. The rear person is the
 * front one shifted 12 units right and cut back, so the front person overlaps it.
 */
#include "artwork/icons/ORVBookTaxiViewIcons.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

namespace {

const QPointF kFrontHead(14, 13);

// The outline of the front passenger's shoulders.
ORVBezierPath outerDome() {
    // The dome is 28 wide and 14 high, with its base at y 36, traced from the top to the bottom
    // left, then the bottom right, and back to the top.
    ORVBezierPath dome;
    dome.moveTo(14, 22);
    dome.curveTo({0, 36}, {6.27, 22}, {0, 28.27});
    dome.lineTo(28, 36);
    dome.curveTo({14, 22}, {28, 28.27}, {21.73, 22});
    dome.closeSubpath();
    return dome;
}

// The front passenger's shoulders: a hollow dome, its inside running the other way round.
ORVBezierPath frontShoulders() {
    ORVBezierPath dome = outerDome();
    dome.moveTo(14, 24);
    dome.curveTo({25.83, 34}, {19.94, 24}, {24.88, 28.33});
    dome.lineTo(2.17, 34);
    dome.curveTo({14, 24}, {3.12, 28.33}, {8.06, 24});
    dome.closeSubpath();
    return dome;
}

} // namespace

QSizeF ORVBookTaxiViewIcons::imageSize() {
    return {20, 20};
}

QImage ORVBookTaxiViewIcons::passengerImage() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawPassenger,
                                                &OrvantaLibraryDelegate::primaryIconColor);
}

QImage ORVBookTaxiViewIcons::clockImage() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), drawClock,
                                                &OrvantaLibraryDelegate::primaryIconColor);
}

void ORVBookTaxiViewIcons::drawPassenger() {
    ORVCanvas::fillPath(ORVBezierPath::ring(kFrontHead, 9, 7));

    // The passenger behind is cut back 1 unit clear of the one in front.
    const ORVBezierPath rearHead =
        ORVBezierPath::ring({26, 13}, 9, 7).subtracted(ORVBezierPath::circle(kFrontHead, 10));
    ORVCanvas::fillPath(rearHead);

    const ORVBezierPath front = frontShoulders();
    ORVCanvas::fillPath(front);

    const ORVBezierPath dome = outerDome();
    // A 2-unit round stroke grows the outline by 1 unit on each side. Uniting it with the dome
    // also fills the inside, so the cut removes every part of the rear shoulders inside the front
    // dome or within 1 unit of it.
    const QPainterPath clearance = ORVBezierPath::roundStroke(dome, 2).united(dome);
    const ORVBezierPath rear(front.translated(12, 0).subtracted(clearance));
    ORVCanvas::fillPath(rear);
}

void ORVBookTaxiViewIcons::drawClock() {
    ORVCanvas::fillPath(ORVBezierPath::ring({20, 20}, 18, 16));

    // One closed outline makes both hands: a 2-unit bar from the centre up to y 8, and a bar
    // running down and right to about (26.4, 26.4), each with a rounded end.
    ORVBezierPath hands;
    hands.moveTo(21, 19.59);
    hands.lineTo(21, 9);
    hands.curveTo({20, 8}, {21, 8.45}, {20.55, 8});
    hands.curveTo({19, 9}, {19.45, 8}, {19, 8.45});
    hands.lineTo(19, 20);
    hands.curveTo({19.29, 20.71}, {19, 20.26}, {19.1, 20.52});
    hands.lineTo(24.95, 26.37);
    hands.curveTo({26.36, 26.37}, {25.34, 26.76}, {25.97, 26.76});
    hands.curveTo({26.36, 24.95}, {26.75, 25.98}, {26.75, 25.34});
    hands.lineTo(21, 19.59);
    hands.closeSubpath();
    ORVCanvas::fillPath(hands);
}
