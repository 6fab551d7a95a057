/*
 * Draws a shared base picture on a 72x52 canvas: a card outline stroked 2 wide, a badge disc
 * filled white and stroked grey, and a plus made from two rounded bars. Callers draw their own
 * marks afterwards.
 */
#include "artwork/payments/ORVCardWithPlusBadge.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"

QColor ORVCardWithPlusBadge::lightGrey() {
    return QColor::fromRgbF(0.797, 0.797, 0.797, 1);
}

void ORVCardWithPlusBadge::draw() {
    const QColor grey = QColor::fromRgbF(0.36, 0.36, 0.36, 1);
    ORVCanvas::setStrokeColor(lightGrey());
    // The 2-wide stroke straddles the path, so the card's outer edge reaches from 0 to 62 across
    // and from 10 to 52 down, the canvas's bottom edge.
    ORVCanvas::strokePath(ORVBezierPath::roundedRect({1, 11, 60, 40}, 4), 2);

    // The badge is centred at (59, 13) with radius 12; its stroke reaches x 72 and y 0, the
    // canvas's right and top edges.
    const ORVBezierPath badge = ORVBezierPath::oval({47, 1, 24, 24});
    ORVCanvas::setFillColor(Qt::white);
    ORVCanvas::fillPath(badge);
    ORVCanvas::setStrokeColor(grey);
    ORVCanvas::strokePath(badge, 2);

    // Both arms centred on the badge's centre (59, 13).
    ORVCanvas::setFillColor(grey);
    ORVCanvas::fillPath(ORVBezierPath::roundedRect({58, 7, 2, 12}, 1));
    ORVBezierPath bar = ORVBezierPath::roundedRect({53, 12, 12, 2}, 1);
    bar.setUsesEvenOddFillRule(true);
    ORVCanvas::fillPath(bar);
}
