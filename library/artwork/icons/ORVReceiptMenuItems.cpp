/*
 * Draws the booking details' four action icons, each at its own point size, through
 * ORVVectorImageRenderer::imageDrawnBy with the delegate's light text colour. Coordinates are
 * twice the point size: 36 by 26 for the envelope, 36 by 36 for the arrows and 36 by 32 for the
 * bubble. Both arrows share fillArrowInRing and differ only in the points they pass.
 */
#include "artwork/icons/ORVReceiptMenuItems.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

#include <QList>

namespace {

// The ring, and an arrow along the shaft with barbs from `tip` back to the two barb ends.
void fillArrowInRing(const QPointF& tail, const QPointF& tip, const QPointF& upperBarb,
                     const QPointF& lowerBarb) {
    // The ring fills the 36-unit grid and is 2 units wide.
    ORVCanvas::fillPath(ORVBezierPath::ring({18, 18}, 18, 16));
    QPainterPath arrow = ORVBezierPath::polyline({tail, tip});
    arrow.addPath(ORVBezierPath::polyline({upperBarb, tip, lowerBarb}));
    // The shaft and both barbs are open polylines, made solid by a round-ended stroke 2 wide.
    ORVCanvas::fillPath(ORVBezierPath::roundStroke(arrow, 2));
}

} // namespace

QImage ORVReceiptMenuItems::mailImage() {
    // 18 by 13 points, drawn on the 36 by 26 rectangle used in drawEmail.
    return ORVVectorImageRenderer::imageDrawnBy({18, 13}, drawEmail, &OrvantaLibraryDelegate::textColorLight);
}

QImage ORVReceiptMenuItems::leftArrowImage() {
    return ORVVectorImageRenderer::imageDrawnBy({18, 18}, drawLeftArrow,
                                                &OrvantaLibraryDelegate::textColorLight);
}

QImage ORVReceiptMenuItems::rightArrowImage() {
    return ORVVectorImageRenderer::imageDrawnBy({18, 18}, drawRightArrow,
                                                &OrvantaLibraryDelegate::textColorLight);
}

QImage ORVReceiptMenuItems::ratingImage() {
    return ORVVectorImageRenderer::imageDrawnBy({18, 16}, drawRating,
                                                &OrvantaLibraryDelegate::textColorLight);
}

void ORVReceiptMenuItems::drawEmail() {
    // The envelope less its four openings: a border 2 wide and the two edges of the flap remain.
    QPainterPath openings = ORVBezierPath::polygon({{2, 4.13}, {11.88, 13.07}, {2.03, 22.32}});
    openings.addPath(ORVBezierPath::polygon({{24.14, 13.05}, {34, 4.13}, {34, 21.91}}));
    ORVBezierPath flap;
    flap.moveTo(4, 2);
    flap.lineTo(32, 2);
    flap.lineTo(19.3, 13.9);
    flap.curveTo({16.7, 13.9}, {18.55, 14.6}, {17.45, 14.6});
    flap.closeSubpath();
    openings.addPath(flap);
    ORVBezierPath lower;
    lower.moveTo(4, 24);
    lower.lineTo(13.37, 14.42);
    lower.lineTo(16.6, 16.1);
    lower.curveTo({19.4, 16.1}, {17.45, 16.95}, {18.55, 16.95});
    lower.lineTo(22.65, 14.4);
    lower.lineTo(32, 24);
    lower.closeSubpath();
    openings.addPath(lower);
    // The envelope is 36 by 26 with corner radius 4. The openings start 2 in from each side, top
    // and bottom, leaving the 2-wide border.
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({0, 0, 36, 26}, 4).subtracted(openings));
}

void ORVReceiptMenuItems::drawLeftArrow() {
    // Each barb ends 5.67 behind the tip and ±5.66 off the shaft, so it is about 8 long at 45
    // degrees. The right arrow mirrors this with barbs at 25.5 − 5.67 = 19.83.
    fillArrowInRing({25.5, 18}, {10.5, 18}, {16.17, 12.34}, {16.17, 23.66});
}

void ORVReceiptMenuItems::drawRightArrow() {
    fillArrowInRing({10.5, 18}, {25.5, 18}, {19.83, 12.35}, {19.83, 23.65});
}

void ORVReceiptMenuItems::drawRating() {
    // The bubble's outline 2 units wide, its tail at the lower right.
    QPainterPath outside = ORVBezierPath::roundedRect({0, 0, 36, 28.8}, 4);
    // The tail triangle starts at y 27.8, one unit above the box's bottom at 28.8, so the union
    // overlaps instead of meeting at a seam.
    outside = outside.united(ORVBezierPath::polygon({{22.2, 27.8}, {27.2, 32}, {28.6, 27.8}}));
    QPainterPath inside = ORVBezierPath::roundedRect({2, 2, 32, 24.8}, 2);
    // The inner tail reaches y 30 against the outer tip's 32, keeping the tail's wall about 2
    // thick.
    inside = inside.united(ORVBezierPath::polygon({{24.4, 25.8}, {27.2, 30}, {27.8, 25.8}}));
    ORVCanvas::fillPath(ORVBezierPath(outside.subtracted(inside)));

    // "1-5": the digits as round-ended strokes 1.5 wide, the dash a bar.
    ORVCanvas::fillPath(ORVBezierPath::roundStroke(
        ORVBezierPath::polyline({{10.18, 12.6}, {14.38, 10.4}, {14.38, 17.65}}), 1.5));
    // A radius of 0 gives the dash square corners.
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({16.38, 14, 3.25, 1.5}, 0));
    // The "5" goes from its top right along the top bar, down the stem, and then round the bowl in
    // the three cubics that follow.
    QPainterPath five = ORVBezierPath::polyline({{25.9, 10.41}, {22.05, 10.41}, {21.75, 14.0}});
    five.cubicTo(23.8, 12.6, 25.9, 13.3, 25.9, 15.4);
    five.cubicTo(25.9, 17.2, 24.8, 17.75, 23.4, 17.75);
    five.cubicTo(22.5, 17.75, 21.8, 17.5, 21.4, 17.1);
    ORVCanvas::fillPath(ORVBezierPath::roundStroke(five, 1.5));
}
