/*
 * Builds the four card faces of the fan from a Layout, one function per card. Each function starts
 * from the outline and its ring and then sets its gradient, ring colour and a list of filled
 * shapes. Each list has glint slivers first, then under-copies, then the marks that lie over them.
 * Letters and figures are fitted with their card's tilt, so they lean with the card.
 */
#include "artwork/payments/ORVTeaserCardFaces.h"

using namespace ORVPaymentFigures;

namespace {

using Face = ORVLettering::Face;
using Figure = ORVLettering::Figure;

QColor white(qreal alpha = 1) {
    return rgba(1, 1, 1, alpha);
}

// The edges of the card outlines: the lower long edge follows the first corner, the upper
// long edge the third.
constexpr int kLowerEdge = 0;
constexpr int kUpperEdge = 2;

// The slots of the MasterCard left circle, across and in from its right edge (fractions of
// its radius).
const QList<ORVCardFan::Slot> kSlots{
    {-0.719, -0.622, 0.6}, {-0.518, -0.414, 0.45}, {-0.301, -0.197, 0.37},
    {0.333, 0.438, 0.38},  {0.55, 0.655, 0.5},
};

QGradientStops lightStops() {
    return {{0, white()}, {1, rgba(0.77, 0.774, 0.774)}};
}

// Sets only the outline and the ring between ringOuter and ringInner; each card function adds its
// colours and fills.
ORVCardFan::Card card(const ORVTeaserCardFaces::Layout& layout, int index) {
    ORVCardFan::Card result;
    result.outline = layout.outlines[index];
    result.ring = result.outline.ring(layout.ringOuter, layout.ringInner);
    return result;
}

ORVCardFan::Card amex(const ORVTeaserCardFaces::Layout& layout) {
    ORVCardFan::Card result = card(layout, 0);
    result.stops = {
        {0, rgba(0.562, 0.791, 0.94)}, {0.5, rgba(0.11, 0.581, 0.843)}, {1, rgba(0.15, 0.386, 0.682)}};
    result.start = layout.amexStart;
    result.end = layout.amexEnd;
    // A half-opaque ring; ringInLayer is set for this card and for MasterCard only.
    result.ringColour = rgba(0.159, 0.324, 0.533, 0.5);
    result.ringInLayer = true;
    const QColor cardBlue = rgba(0.15, 0.386, 0.682);
    const qreal tilt = layout.tilts[0];
    // Glints along both long edges, then each band twice: a card-blue copy in one box and a white
    // copy in the other.
    result.fills = {
        {white(0.5), result.outline.edgeSliver(kUpperEdge, layout.glintNear, layout.glintFar)},
        {white(0.5), result.outline.edgeSliver(kLowerEdge, layout.glintNear, layout.glintFar)},
        {cardBlue, figure(Figure::AmericanBand, tilt, layout.american.under)},
        {white(), figure(Figure::AmericanBand, tilt, layout.american.over)},
        {cardBlue, figure(Figure::ExpressBand, tilt, layout.express.under)},
        {white(), figure(Figure::ExpressBand, tilt, layout.express.over)},
    };
    return result;
}

ORVCardFan::Card visa(const ORVTeaserCardFaces::Layout& layout) {
    ORVCardFan::Card result = card(layout, 1);
    result.stops = lightStops();
    result.start = layout.visaStart;
    result.end = layout.visaEnd;
    result.ringColour = rgba(0.77, 0.774, 0.774);
    const QColor visaBlue = rgba(0.12, 0.142, 0.462);
    const Face face = Face::SansBoldSlanted;
    const qreal tilt = layout.tilts[1];
    // The V's under-copy reaches the accent's area; the letter itself lies under the accent.
    const QRectF underV(layout.visaUnderV.right() - layout.visaV.width(), layout.visaUnderV.top(),
                        layout.visaV.width(), layout.visaUnderV.height());
    // With the fan's layout, visaUnderV ends at 36.2 and visaV is 15.8 wide, so underV spans 20.4
    // to 36.2. Merging the accent gives one white shape under both.
    const ORVBezierPath underVWithAccent = united(letter(face, 'V', tilt, underV), layout.visaAccent);
    // Only the lower glint, then the white under-copies of I, S, A and the V with the accent, then
    // the blue letters, with the orange accent last.
    result.fills = {
        {white(), result.outline.edgeSliver(kLowerEdge, layout.glintNear, layout.glintFar)},
        {white(), ORVBezierPath::polygon(layout.visaUnderI)},
        {white(), letter(face, 'S', tilt, layout.visaUnderS)},
        {white(), letter(face, 'A', tilt, layout.visaUnderA)},
        {white(), underVWithAccent},
        {visaBlue, ORVBezierPath::polygon(layout.visaI)},
        {visaBlue, letter(face, 'S', tilt, layout.visaS)},
        {visaBlue, letter(face, 'A', tilt, layout.visaA)},
        {visaBlue, letter(face, 'V', tilt, layout.visaV)},
        {rgba(0.957, 0.528, 0.095), layout.visaAccent},
    };
    return result;
}

ORVCardFan::Card masterCard(const ORVTeaserCardFaces::Layout& layout) {
    ORVCardFan::Card result = card(layout, 2);
    result.stops = {{0, rgba(0.488, 0.496, 0.509)}, {1, rgba(0.166, 0.166, 0.169)}};
    // For a radial gradient, start holds the centre and radius its reach; end is left unset.
    result.radial = true;
    result.start = layout.masterCardCentre;
    result.radius = layout.masterCardRadius;
    result.ringColour = rgba(0.243, 0.243, 0.243, 0.5);
    result.ringInLayer = true;

    const QPainterPath left = ORVBezierPath::circle(layout.leftCentre, layout.leftRadius);
    // Tilt 0 means fitted only stretches and moves: the union of both circles becomes the
    // pale-blue backing in its own box.
    const ORVBezierPath backing = fitted(united(left, layout.rightFirst), 0, layout.backing);
    const ORVBezierPath slotted =
        fitted(ORVCardFan::slottedDisc(layout.leftCentre, layout.leftRadius, 0, kSlots), 0, layout.leftBox);
    // Each circle is listed twice, the second copy moved down by its drop in a deeper shade.
    result.fills = {
        {rgba(0.496, 0.496, 0.496), result.outline.edgeSliver(kUpperEdge, layout.glintNear, layout.glintFar)},
        {rgba(0.581, 0.577, 0.577, 0.7),
         result.outline.edgeSliver(kLowerEdge, layout.glintNear, layout.glintFar)},
        {rgba(0.564, 0.741, 0.863), backing},
        {rgba(0.502, 0.054, 0.091), slotted},
        {rgba(0.925, 0.315, 0.106), layout.rightFirst},
        {rgba(0.957, 0.528, 0.095), layout.rightFirst.translated(0, layout.rightSecondDrop)},
        {rgba(0.741, 0.037, 0.115), slotted.translated(0, layout.leftSecondDrop)},
    };
    // "MasterCard" in reading order, filled t, e, C, a, s, d, M, r, a, r.
    const char word[] = "MasterCard";
    // Each index picks both the character and its box: 3 picks word[3], 't', and
    // masterCardLetters[3].
    const int order[] = {3, 4, 6, 1, 2, 9, 0, 5, 7, 8};
    const qreal tilt = layout.tilts[2];
    for (const int index : order) {
        result.fills.append({rgba(0.097, 0.082, 0.299), letter(Face::SansBoldSlanted, word[index], tilt,
                                                               layout.masterCardLetters[index].under)});
    }
    // A second pass lists every white letter after all the dark under-copies, so no under-copy
    // follows a neighbour's white letter.
    for (const int index : order) {
        result.fills.append({white(), letter(Face::SansBoldSlanted, word[index], tilt,
                                             layout.masterCardLetters[index].over)});
    }
    return result;
}

ORVCardFan::Card payPal(const ORVTeaserCardFaces::Layout& layout) {
    ORVCardFan::Card result = card(layout, 3);
    result.stops = lightStops();
    result.start = layout.payPalStart;
    result.end = layout.payPalEnd;
    result.ringColour = rgba(0.77, 0.774, 0.774);
    const QColor dark = rgba(0.11, 0.163, 0.426);
    const QColor light = rgba(0.1, 0.533, 0.806);
    const Face face = Face::SansBoldSlanted;
    const qreal tilt = layout.tilts[3];
    // at[0] to at[8] follow the order of the fills below.
    const QRectF* at = layout.payPal;
    result.fills = {
        {white(), result.outline.edgeSliver(kLowerEdge, layout.glintNear, layout.glintFar)},
        {dark, figure(Figure::MonogramBackP, tilt, at[0])},
        {light, letter(face, 'P', tilt, at[1])},
        {dark, letter(face, 'P', tilt, at[2])},
        {dark, letter(face, 'a', tilt, at[3])},
        {light, letter(face, 'a', tilt, at[4])},
        {dark, letter(face, 'y', tilt, at[5])},
        {light, letter(face, 'l', tilt, at[6])},
        {light, figure(Figure::MonogramFrontOutside, tilt, at[7])},
        {rgba(0.101, 0.123, 0.322), figure(Figure::MonogramOverlap, tilt, at[8])},
    };
    return result;
}

} // namespace

QList<ORVCardFan::Card> ORVTeaserCardFaces::cards(const Layout& layout) {
    // Listed American Express, Visa, MasterCard, PayPal, matching outlines 0 to 3.
    return {amex(layout), visa(layout), masterCard(layout), payPal(layout)};
}
