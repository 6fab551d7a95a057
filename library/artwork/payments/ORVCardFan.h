#pragma once

#include "artwork/payments/ORVPaymentFigures.h"

#include <QColor>
#include <QGradientStops>
#include <QList>

/// A fan of payment cards drawn one after another, each completely before the next: the face
/// (the card's gradient inside its outline), the border ring (in a transparency layer at half
/// alpha where the card asks for it), then the card's further fills in order.
class ORVCardFan {
public:
    ORVCardFan() = delete;

    struct Fill {
        QColor colour;
        ORVBezierPath path;
    };

    struct Card {
        ORVPaymentFigures::CardOutline outline;
        QGradientStops stops;
        bool radial = false;
        QPointF start;    // linear: start point; radial: centre
        QPointF end;      // linear: end point
        qreal radius = 0; // radial: the outer radius
        ORVBezierPath ring;
        QColor ringColour;
        bool ringInLayer = false;
        QList<Fill> fills;
    };

    static void draw(const QList<Card>& cards);

    /// A disc of `radius` about `centre` with slots cut in from its edge on the side `degrees`
    /// points to: each slot is a band parallel to that direction, given by its offsets across
    /// it (fractions of the radius) and reaching in to `reach` (a fraction of the radius from
    /// the centre). One closed figure.
    struct Slot {
        qreal from;
        qreal to;
        qreal reach;
    };
    static ORVBezierPath slottedDisc(const QPointF& centre, qreal radius, qreal degrees,
                                     const QList<Slot>& slots);
};
