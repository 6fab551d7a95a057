#pragma once

#include "artwork/payments/ORVCardFan.h"

/// The four card faces the two teaser pictures share: American Express, Visa, MasterCard and
/// PayPal, with their figures, colours, gradients, layers and drawing order defined once. A
/// layout places them: each card's outline, gradient geometry and tilt, and the box of each
/// figure, which is drawn upright, turned by its card's tilt and fitted into its box.
class ORVTeaserCardFaces {
public:
    ORVTeaserCardFaces() = delete;

    struct Box {
        QRectF under; // the first copy (edge, under-copy or shadow)
        QRectF over;  // the figure itself
    };

    struct Layout {
        ORVPaymentFigures::CardOutline outlines[4];
        qreal tilts[4];
        QPointF amexStart, amexEnd;
        QPointF visaStart, visaEnd;
        QPointF masterCardCentre;
        qreal masterCardRadius;
        QPointF payPalStart, payPalEnd;
        // Ring and glints, in units inside the outline (negative: outside).
        qreal ringOuter, ringInner, glintNear, glintFar;
        Box american, express;
        QList<QPointF> visaUnderI, visaI;
        QRectF visaUnderS, visaUnderA, visaUnderV, visaS, visaA, visaV;
        ORVBezierPath visaAccent;
        QRectF backing;
        QPointF leftCentre;
        qreal leftRadius;
        QRectF leftBox;
        qreal leftSecondDrop;
        ORVBezierPath rightFirst;
        qreal rightSecondDrop;
        /// The letters of MasterCard in reading order: navy copy, white letter.
        Box masterCardLetters[10];
        /// Back P, second P, first P, first a, second a, y, l, front P outside, overlap.
        QRectF payPal[9];
    };

    static QList<ORVCardFan::Card> cards(const Layout& layout);
};
