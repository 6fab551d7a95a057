/*
 * Paints a list of cards in order, each one finished before the next. The face is a gradient
 * clipped to the outline; the border ring is drawn either straight or through a half-alpha
 * transparency layer; the card's fills follow unclipped, in list order. slottedDisc builds a disc
 * with parallel slots cut in from one side, used for a card's disc figure.
 */
#include "artwork/payments/ORVCardFan.h"

#include "artwork/icons/ORVCanvas.h"

#include <QTransform>

void ORVCardFan::draw(const QList<Card>& cards) {
    for (const Card& card : cards) {
        ORVCanvas::saveGState();
        // The clip keeps the gradient inside the card, and restoring right after drops it, so the
        // ring and fills that follow are not clipped.
        ORVCanvas::addClip(card.outline.path());
        if (card.radial) {
            ORVCanvas::drawRadialGradient(card.stops, card.start, card.radius);
        } else {
            ORVCanvas::drawLinearGradient(card.stops, card.start, card.end);
        }
        ORVCanvas::restoreGState();

        if (card.ringInLayer) {
            ORVCanvas::saveGState();
            // The layer is composited at this alpha as a whole, so the ring fades evenly wherever
            // it overlaps itself.
            ORVCanvas::setAlpha(0.5);
            // The ring is all the layer holds: the layer need cover no more of the picture.
            ORVCanvas::beginTransparencyLayer(card.ring.controlPointRect());
            ORVCanvas::setFillColor(card.ringColour);
            ORVCanvas::fillPath(card.ring);
            ORVCanvas::endTransparencyLayer();
            ORVCanvas::restoreGState();
        } else {
            ORVCanvas::setFillColor(card.ringColour);
            ORVCanvas::fillPath(card.ring);
        }

        for (const Fill& fill : card.fills) {
            ORVCanvas::setFillColor(fill.colour);
            ORVCanvas::fillPath(fill.path);
        }
    }
}

ORVBezierPath ORVCardFan::slottedDisc(const QPointF& centre, qreal radius, qreal degrees,
                                      const QList<Slot>& slots) {
    QPainterPath disc = ORVBezierPath::circle({0, 0}, radius);
    QPainterPath cuts;
    for (const Slot& slot : slots) {
        // Before turning, each slot runs along +x from reach times the radius out to twice the
        // radius, well past the edge. Across it, it spans from times radius to to times radius.
        cuts.addRect(
            QRectF(QPointF(slot.reach * radius, slot.from * radius), QPointF(2 * radius, slot.to * radius)));
    }
    const QPainterPath slotted = disc.subtracted(cuts);
    QTransform place;
    place.translate(centre.x(), centre.y());
    // Qt applies the rotation to the points first and then the move, so the disc turns about its
    // own centre before it is placed.
    place.rotate(degrees);
    ORVBezierPath result(place.map(slotted));
    result.setFillRule(Qt::WindingFill);
    return result;
}
