/*
 * Describes four tilted cards as ORVCardFan::Card values and hands them to ORVCardFan::draw. That
 * function paints them in list order, so each later card overlaps the ones before it. Each builder
 * sets a card's outline, its gradient (linear from start to end, or radial about start), a border
 * ring cut from the outline, and an ordered list of coloured fills. Each fill covers the ones
 * before it, so underlays come before the coloured copies and highlights come last.
 * imageWithMaxSize renders drawCanvas1 through ORVVectorImageRenderer, and drawCanvas1 builds the
 * card list once, on its first call, then reuses it.
 */
#include "artwork/payments/ORVAddCardsImage.h"

#include "artwork/icons/ORVVectorImageRenderer.h"
#include "artwork/payments/ORVCardFan.h"

using namespace ORVPaymentFigures;

namespace {

using Face = ORVLettering::Face;
using Figure = ORVLettering::Figure;
using Fill = ORVCardFan::Fill;

// Every logo reads along its card's long axis, left to right across the picture.
constexpr qreal kAmexDegrees = 45;
constexpr qreal kVisaDegrees = 75;
// The right-hand pair use negated turns, so their lettering tilts the other way from the left-hand
// pair's.
constexpr qreal kMasterCardDegrees = -75;
constexpr qreal kPayPalDegrees = -45;

// Rings and hairlines, in units inside the card's outline.
constexpr qreal kRingOuter = 0;
constexpr qreal kRingInner = 0.15;
// Every edgeSliver call uses these two, so each hairline lies 0.05 to 0.15 inside one edge, within
// the 0 to 0.15 band the ring covers.
constexpr qreal kHairlineNear = 0.05;
constexpr qreal kHairlineFar = 0.15;

// With no argument it is opaque white; the hairlines pass 0.5 for a half-transparent highlight.
QColor white(qreal alpha = 1) {
    return rgba(1, 1, 1, alpha);
}

ORVBezierPath quad(const QList<QPointF>& corners) {
    return ORVBezierPath::polygon(corners);
}

ORVCardFan::Card amexCard() {
    ORVCardFan::Card card;
    card.outline = {{26.7, 47.3},
                    {{{23.4, 47.3}, {25.8, 48.2}, {24.3, 48.2}, {0.7, 24.6}},
                     {{0.7, 21.4}, {-0.2, 23.7}, {-0.2, 22.2}, {13.7, 8.4}},
                     {{17, 8.4}, {14.6, 7.5}, {16.1, 7.5}, {39.8, 31.1}},
                     {{39.8, 34.3}, {40.7, 32}, {40.7, 33.5}, {26.7, 47.3}}}};
    // Three stops from light to dark blue along start to end; that vector is (-17.38, 17.38), so
    // the shading runs diagonally across the card at 45 degrees.
    card.stops = {
        {0, rgba(0.562, 0.791, 0.94)}, {0.5, rgba(0.11, 0.581, 0.843)}, {1, rgba(0.15, 0.386, 0.682)}};
    card.start = {29.21, 18.82};
    card.end = {11.83, 36.2};
    card.ring = card.outline.ring(kRingOuter, kRingInner);
    card.ringColour = rgba(0.159, 0.324, 0.533, 0.5);
    // ORVCardFan draws this ring inside a transparency layer at alpha 0.5, on top of the 0.5 alpha
    // already in ringColour.
    card.ringInLayer = true;
    const QColor cardBlue = rgba(0.15, 0.386, 0.682);
    // Painted in order: two hairlines, then each band twice, in blue and then in white. The white
    // copy's box differs from the blue one by 0.1 in one or two coordinates, so the two outlines
    // do not coincide exactly.
    card.fills = {
        {white(0.5), card.outline.edgeSliver(2, kHairlineNear, kHairlineFar)},
        {white(0.5), card.outline.edgeSliver(0, kHairlineNear, kHairlineFar)},
        {cardBlue, figure(Figure::AmericanBand, kAmexDegrees, box(9.6, 15.2, 32.4, 36.3))},
        {white(), figure(Figure::AmericanBand, kAmexDegrees, box(9.6, 15.2, 32.4, 36.4))},
        {cardBlue, figure(Figure::ExpressBand, kAmexDegrees, box(10.1, 22.1, 29.5, 41.0))},
        {white(), figure(Figure::ExpressBand, kAmexDegrees, box(10.0, 22.1, 29.5, 41.1))},
    };
    return card;
}

// A small closed figure by the top of the V. It is drawn alone in orange as the card's last fill,
// and a copy is merged into the white underlay beneath the V.
ORVBezierPath visaFlick() {
    ORVBezierPath flick;
    flick.moveTo(33.6, 3.4);
    flick.lineTo(33.5, 3.4);
    flick.curveTo({30.3, 10.9}, {33.6, 6.8}, {32.3, 9.5});
    flick.lineTo(34.3, 8.9);
    flick.curveTo({34.8, 7.5}, {34.8, 8.6}, {34.9, 8.1});
    flick.closeSubpath();
    return flick;
}

ORVCardFan::Card visaCard() {
    ORVCardFan::Card card;
    card.outline = {{28.6, 40.3},
                    {{{25.8, 38.7}, {27.4, 40.6}, {26.1, 39.9}, {17.5, 7.7}},
                     {{19.1, 4.9}, {17.2, 6.5}, {17.9, 5.2}, {36.9, 0.1}},
                     {{39.7, 1.7}, {38.1, -0.2}, {39.4, 0.5}, {48, 32.7}},
                     {{46.4, 35.5}, {48.3, 33.9}, {47.6, 35.2}, {28.6, 40.3}}}};
    card.stops = {{0, white()}, {1, rgba(0.77, 0.774, 0.774)}};
    card.start = {43.71, 17.24};
    card.end = {21.8, 23.11};
    card.ring = card.outline.ring(kRingOuter, kRingInner);
    // The ring takes the gradient's end grey, and ringInLayer stays false, so ORVCardFan fills it
    // directly at full opacity.
    card.ringColour = rgba(0.77, 0.774, 0.774);
    const QColor visaBlue = rgba(0.12, 0.142, 0.462);
    const Face face = Face::SansBoldSlanted;
    const ORVBezierPath flick = visaFlick();
    ORVBezierPath underV = letter(face, 'V', kVisaDegrees, box(25.7, 6.5, 36.6, 15.0));
    // Merging the flick, moved 0.1 along y, into the V's underlay gives the orange flick a white
    // backing as well.
    underV = united(underV, flick.translated(0, 0.1));
    // All white underlays (bar, S, A, V) come before the blue copies, whose boxes or corners
    // differ by about 0.1. The orange flick is last so nothing covers it.
    card.fills = {
        {white(), card.outline.edgeSliver(0, kHairlineNear, kHairlineFar)},
        {white(), quad({{36.9, 16}, {27.3, 16.9}, {28, 19.4}, {37.6, 18.5}})},
        {white(), letter(face, 'S', kVisaDegrees, box(28.7, 20.1, 39.5, 27.1))},
        {white(), letter(face, 'A', kVisaDegrees, box(30.2, 27.6, 41.2, 36.7))},
        {white(), underV},
        {visaBlue, quad({{27.4, 16.9}, {37, 16}, {37.6, 18.5}, {28, 19.4}})},
        {visaBlue, letter(face, 'S', kVisaDegrees, box(28.8, 20.0, 39.4, 27.1))},
        {visaBlue, letter(face, 'A', kVisaDegrees, box(30.3, 27.6, 41.2, 36.6))},
        {visaBlue, letter(face, 'V', kVisaDegrees, box(25.7, 6.4, 36.7, 15.0))},
        {rgba(0.957, 0.528, 0.095), flick},
    };
    return card;
}

ORVCardFan::Card masterCard() {
    ORVCardFan::Card card;
    card.outline = {{61, 4.8},
                    {{{62.6, 7.6}, {62.2, 5.1}, {63, 6.4}, {54.3, 38.6}},
                     {{51.5, 40.2}, {54, 39.8}, {52.7, 40.6}, {33.7, 35.4}},
                     {{32.1, 32.6}, {32.5, 35.1}, {31.7, 33.8}, {40.4, 1.6}},
                     {{43.2, 0}, {40.7, 0.4}, {42, -0.4}, {61, 4.8}}}};
    card.stops = {{0, rgba(0.488, 0.496, 0.509)}, {1, rgba(0.166, 0.166, 0.169)}};
    // Radial, so start is the centre and radius the outer radius; end stays unset and draw never
    // reads it.
    card.radial = true;
    card.start = {23.96, 36.45};
    card.radius = 51.11;
    card.ring = card.outline.ring(kRingOuter, kRingInner);
    card.ringColour = rgba(0.243, 0.243, 0.243, 0.5);
    card.ringInLayer = true;

    const qreal radius = 6.88;
    const QPointF upper(48.35, 15.55);
    // The centres are (2.4, 8.9) apart, about 9.22, which is less than twice 6.88 (13.76). The
    // discs therefore overlap by roughly 4.5.
    const QPointF lower(45.95, 24.45);
    // The backdrop: both discs, the lower one 0.1 to the right.
    const ORVBezierPath backdrop =
        united(ORVBezierPath::circle(upper, radius), ORVBezierPath::circle(lower + QPointF(0.1, 0), radius));
    // The lower disc's bars: slots cut in from its side toward the upper disc.
    const ORVBezierPath bars = ORVCardFan::slottedDisc(
        lower, radius, kMasterCardDegrees,
        {{-0.78, -0.63, 0.5}, {-0.48, -0.33, 0.45}, {0.33, 0.48, 0.45}, {0.63, 0.78, 0.5}});
    // The box is centred exactly on lower ((39.1+52.8)/2 = 45.95, (17.6+31.3)/2 = 24.45) and is
    // 13.7 on a side, close to the disc's 13.76 diameter.
    const ORVBezierPath lowerDisc = fitted(bars, 0, box(39.1, 17.6, 52.8, 31.3));

    struct Letter {
        char letter;
        QRectF bounds;
    };
    // In drawing order; the word reads from the lower end (M) up to the d.
    const Letter letters[] = {
        {'t', box(45.0, 21.5, 48.3, 23.5)}, {'e', box(46.0, 19.6, 49.0, 22.1)},
        {'C', box(46.4, 15.2, 49.9, 18.2)}, {'a', box(44.4, 24.9, 47.6, 27.7)},
        {'s', box(45.1, 22.8, 47.8, 25.6)}, {'d', box(48.2, 9.1, 51.6, 12.5)},
        {'M', box(42.9, 26.5, 46.9, 30.9)}, {'r', box(46.3, 17.6, 49.2, 20.1)},
        {'a', box(47.5, 13.5, 50.7, 16.2)}, {'r', box(48.0, 11.6, 50.8, 14.2)},
    };
    // Each dark shadow copy of a letter is fitted into its box moved by this offset.
    const QPointF shadowOffset(0.2, 0.2);

    // Order matters: hairlines, the pale backdrop behind both discs, the upper disc (the second
    // copy 0.1 to the right), and then lowerDisc again in red over the upper disc where the two
    // overlap.
    card.fills = {
        {rgba(0.496, 0.496, 0.496), card.outline.edgeSliver(2, kHairlineNear, kHairlineFar)},
        {rgba(0.581, 0.577, 0.577, 0.7), card.outline.edgeSliver(0, kHairlineNear, kHairlineFar)},
        {rgba(0.564, 0.741, 0.863), backdrop},
        {rgba(0.502, 0.054, 0.091), lowerDisc},
        {rgba(0.925, 0.315, 0.106), ORVBezierPath::circle(upper, radius)},
        {rgba(0.957, 0.528, 0.095), ORVBezierPath::circle(upper + QPointF(0.1, 0), radius)},
        {rgba(0.741, 0.037, 0.115), lowerDisc},
    };
    // Every shadow is painted before any white letter, so no letter's shadow falls across a
    // neighbour's white face.
    for (const Letter& each : letters) {
        card.fills.append(
            {rgba(0.097, 0.082, 0.299), letter(Face::SansBoldSlanted, each.letter, kMasterCardDegrees,
                                               each.bounds.translated(shadowOffset))});
    }
    for (const Letter& each : letters) {
        card.fills.append(
            {white(), letter(Face::SansBoldSlanted, each.letter, kMasterCardDegrees, each.bounds)});
    }
    return card;
}

ORVCardFan::Card payPalCard() {
    ORVCardFan::Card card;
    card.outline = {{79.3, 21.4},
                    {{{79.3, 24.6}, {80.2, 22.3}, {80.2, 23.8}, {56.6, 47.3}},
                     {{53.3, 47.3}, {55.7, 48.2}, {54.2, 48.2}, {40.3, 34.3}},
                     {{40.3, 31.1}, {39.4, 33.4}, {39.4, 31.9}, {63.1, 8.4}},
                     {{66.4, 8.4}, {64, 7.5}, {65.5, 7.5}, {79.3, 21.4}}}};
    card.stops = {{0, white()}, {1, rgba(0.77, 0.774, 0.774)}};
    card.start = {51.74, 19.77};
    card.end = {67.78, 35.81};
    card.ring = card.outline.ring(kRingOuter, kRingInner);
    card.ringColour = rgba(0.77, 0.774, 0.774);
    // The word alternates the two blues: P, a and y in dark, the second P, a and l in light.
    const QColor dark = rgba(0.11, 0.163, 0.426);
    const QColor light = rgba(0.1, 0.533, 0.806);
    const Face face = Face::SansBoldSlanted;
    const qreal turn = kPayPalDegrees;
    // The rear monogram part is painted first, then again 0.2 to the right, before the front part.
    // The overlap piece comes last so it sits over both.
    card.fills = {
        {white(), card.outline.edgeSliver(0, kHairlineNear, kHairlineFar)},
        {dark, figure(Figure::MonogramBackP, turn, box(47.3, 32.2, 52.4, 40.4))},
        {light, letter(face, 'P', turn, box(63.0, 20.2, 66.7, 25.8))},
        {dark, letter(face, 'P', turn, box(54.9, 28.4, 58.5, 33.9))},
        {dark, letter(face, 'a', turn, box(58.6, 26.6, 62.3, 30.9))},
        {light, letter(face, 'a', turn, box(66.8, 18.4, 70.5, 22.7))},
        {dark, letter(face, 'y', turn, box(61.0, 23.7, 64.4, 29.1))},
        {light, letter(face, 'l', turn, box(68.3, 16.0, 71.7, 20.4))},
        {dark, figure(Figure::MonogramBackP, turn, box(47.5, 32.2, 52.6, 40.4))},
        {light, figure(Figure::MonogramFrontP, turn, box(51.1, 32.6, 54.2, 39.7))},
        {rgba(0.101, 0.123, 0.322), figure(Figure::MonogramOverlap, turn, box(49.6, 33.0, 52.5, 37.4))},
    };
    return card;
}

} // namespace

QSizeF ORVAddCardsImage::imageSize() {
    // drawCanvas1 works at twice this size, an 80x48 canvas; the card outlines span about x -0.2
    // to 80.2 and y -0.4 to 48.2.
    return {40, 24};
}

QImage ORVAddCardsImage::imageWithMaxSize(const QSizeF& maxSize) {
    // maxSize goes to the renderer twice, once as its first and once as its last argument.
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(), [&] { drawCanvas1(); }, maxSize);
}

void ORVAddCardsImage::drawCanvas1() {
    // The cards' outlines, rings and figures are built once; only the drawing is repeated.
    static const QList<ORVCardFan::Card> cards{amexCard(), visaCard(), masterCard(), payPalCard()};
    ORVCardFan::draw(cards);
}
