/*
 * Supplies every coordinate for the tighter fan of four payment cards and draws it. layout() fills
 * one ORVTeaserCardFaces::Layout with the card outlines, tilts, gradient end points, ring and
 * glint offsets and figure boxes. ORVTeaserCardFaces::cards turns that layout into drawable cards,
 * and drawCanvas1 hands them to ORVCardFan::draw. image and imageWithMaxSize route drawCanvas1
 * through ORVVectorImageRenderer against the 38x58 nominal size.
 */
#include "artwork/payments/ORVTeaserCardTwo.h"

#include "artwork/icons/ORVVectorImageRenderer.h"
#include "artwork/payments/ORVTeaserCardFaces.h"

using namespace ORVPaymentFigures;

namespace {

// Builds the figure stored in layout.visaAccent as one closed subpath in canvas units, so the same
// shape comes back on every call.
ORVBezierPath accent() {
    ORVBezierPath path;
    path.moveTo(11.8, 40.7);
    path.lineTo(11.8, 41.0);
    path.curveTo({23.9, 49.6}, {17.8, 42.2}, {22.1, 45.6});
    path.lineTo(21.8, 41.7);
    path.curveTo({19.6, 40.3}, {21.5, 40.6}, {20.6, 40.3});
    path.closeSubpath();
    return path;
}

// The gold copy of the right circle; the orange copy lies 0.1 unit higher.
ORVBezierPath rightCircleSecond() {
    ORVBezierPath path;
    path.moveTo(63.0, 67.8);
    path.curveTo({50.0, 79.7}, {62.7, 74.7}, {56.9, 80.0});
    path.curveTo({38.1, 66.7}, {43.1, 79.4}, {37.8, 73.6});
    path.curveTo({51.1, 54.8}, {38.4, 59.8}, {44.2, 54.5});
    // The last curve ends on the start point (63.0, 67.8), so closeSubpath adds no visible extra
    // segment.
    path.curveTo({63.0, 67.8}, {58.0, 55.1}, {63.3, 60.9});
    path.closeSubpath();
    return path;
}

// Builds a fresh layout on each call. drawCanvas1 calls it only once, because its result feeds a
// function-local static.
ORVTeaserCardFaces::Layout layout() {
    ORVTeaserCardFaces::Layout layout;
    // Each outline ends on its own start point, for example (73.3, 35.1) for the first card, so
    // every card edge is a closed loop.
    layout.outlines[0] = {{73.3, 35.1},
                          {{{70.4, 40.2}, {73.9, 37.3}, {72.6, 39.6}, {13.9, 55.2}},
                           {{8.8, 52.2}, {11.7, 55.8}, {9.4, 54.5}, {0.1, 20.3}},
                           {{3.0, 15.2}, {-0.5, 18.1}, {0.8, 15.8}, {59.5, 0.2}},
                           {{64.6, 3.2}, {61.7, -0.4}, {64.0, 0.9}, {73.3, 35.1}}}};
    layout.outlines[1] = {{75.4, 63.9},
                          {{{71.4, 68.2}, {75.5, 66.2}, {73.7, 68.1}, {13.0, 70.8}},
                           {{8.7, 66.8}, {10.7, 70.9}, {8.8, 69.1}, {7.2, 33.7}},
                           {{11.2, 29.4}, {7.1, 31.4}, {8.9, 29.5}, {69.6, 26.9}},
                           {{73.9, 30.9}, {71.9, 26.8}, {73.8, 28.6}, {75.4, 63.9}}}};
    layout.outlines[2] = {{74.5, 85.2},
                          {{{70.2, 89.2}, {74.4, 87.5}, {72.4, 89.3}, {11.8, 86.7}},
                           {{7.8, 82.4}, {9.5, 86.6}, {7.7, 84.6}, {9.3, 49.2}},
                           {{13.6, 45.2}, {9.4, 46.9}, {11.4, 45.1}, {72.0, 47.7}},
                           {{76.0, 52.0}, {74.3, 47.8}, {76.1, 49.8}, {74.5, 85.2}}}};
    layout.outlines[3] = {{64.7, 112.9},
                          {{{59.6, 115.9}, {64.1, 115.1}, {61.8, 116.4}, {3.1, 100.9}},
                           {{0.2, 95.8}, {0.9, 100.3}, {-0.4, 98.0}, {8.8, 63.7}},
                           {{13.9, 60.7}, {9.4, 61.5}, {11.7, 60.2}, {70.4, 75.7}},
                           {{73.3, 80.8}, {72.6, 76.3}, {73.9, 78.6}, {64.7, 112.9}}}};
    // The tilts mirror each other across the fan: the outer pair is ±14.9 and the inner pair ±2.5,
    // so the four cards turn symmetrically.
    layout.tilts[0] = -14.9;
    layout.tilts[1] = -2.5;
    layout.tilts[2] = 2.5;
    layout.tilts[3] = 14.9;
    layout.amexStart = {30.56, 5.44};
    layout.amexEnd = {42.07, 48.4};
    layout.visaStart = {40.05, 28.29};
    layout.visaEnd = {41.84, 69.21};
    layout.masterCardCentre = {3.84, 32.29};
    layout.masterCardRadius = 92.62;
    layout.payPalStart = {42.14, 68.54};
    layout.payPalEnd = {31.51, 108.19};
    // ringOuter is negative, so the ring's outer edge sits 0.05 unit outside the outline while its
    // inner edge sits 0.1 unit inside.
    layout.ringOuter = -0.05;
    layout.ringInner = 0.1;
    layout.glintNear = 0.1;
    layout.glintFar = 0.2;
    // Each pair places the under-copy first and the figure second. The figure's box is mostly 0.2
    // unit lower in y: for "express", 22.4 becomes 22.6 and 41.1 becomes 41.3.
    layout.american = {box(10.0, 13.4, 58.4, 34.3), box(10.0, 13.6, 58.3, 34.5)};
    layout.express = {box(21.9, 22.4, 63.4, 41.1), box(21.9, 22.6, 63.4, 41.3)};
    layout.visaI = {{33.3, 56.9}, {35.5, 39.7}, {40.2, 39.4}, {38.1, 56.7}};
    for (const QPointF& corner : layout.visaI) {
        layout.visaUnderI.append(corner + QPointF(0, 0.2));
    }
    layout.visaUnderS = box(40.6, 39.0, 54.2, 57.0);
    layout.visaUnderA = box(53.5, 38.5, 70.6, 56.3);
    layout.visaUnderV = box(11.9, 39.8, 33.7, 57.5);
    layout.visaS = box(40.7, 38.8, 54.2, 56.7);
    layout.visaA = box(53.5, 38.3, 70.6, 56.1);
    layout.visaV = box(17.1, 39.7, 33.7, 57.4);
    layout.visaAccent = accent();
    layout.backing = box(21.3, 54.3, 62.9, 79.9);
    layout.leftCentre = {33.75, 66.45};
    layout.leftRadius = 12.45;
    layout.leftBox = box(21.3, 54.0, 46.2, 78.9);
    layout.leftSecondDrop = 0.1;
    // Derived from the gold path instead of being stored separately, so both copies always share
    // one shape. For example, the start point (63.0, 67.8) becomes (63.0, 67.7).
    layout.rightFirst = rightCircleSecond().translated(0, -0.1);
    layout.rightSecondDrop = 0.1;
    // Ten pairs follow the reading order the header gives. Each pair holds the navy copy's box,
    // then the white letter's box.
    const ORVTeaserCardFaces::Box letters[10] = {
        {box(21.8, 63.5, 28.7, 70.0), box(22.4, 63.0, 29.0, 69.6)},
        {box(28.1, 64.8, 32.6, 70.1), box(28.5, 64.4, 32.9, 69.8)},
        {box(32.1, 64.9, 36.0, 70.3), box(32.4, 64.6, 36.3, 69.9)},
        {box(35.8, 64.4, 38.7, 70.4), box(36.1, 64.0, 39.0, 70.0)},
        {box(38.2, 65.2, 42.6, 70.6), box(38.7, 64.8, 42.9, 70.2)},
        {box(42.5, 65.1, 46.4, 70.6), box(42.7, 65.2, 46.2, 70.3)},
        {box(45.5, 64.4, 50.2, 71.1), box(45.8, 64.1, 50.5, 70.6)},
        {box(49.4, 65.7, 53.9, 71.1), box(50.0, 65.4, 54.4, 70.7)},
        {box(53.5, 66.0, 56.8, 71.1), box(53.9, 65.6, 57.4, 70.7)},
        {box(56.2, 65.0, 61.6, 71.4), box(56.5, 64.6, 61.9, 71.0)},
    };
    // A C array member cannot be assigned from a brace list, so the ten boxes are copied element
    // by element. The counts on both sides must stay equal.
    std::copy(std::begin(letters), std::end(letters), layout.masterCardLetters);
    // The nine boxes must follow the header's order for payPal: back P, second P, first P, first
    // a, second a, y, l, front P outside, overlap.
    const QRectF payPal[9] = {
        box(9.5, 75.3, 22.1, 87.1),  box(45.4, 88.1, 53.8, 96.0), box(25.2, 82.7, 33.7, 90.5),
        box(31.8, 87.2, 39.5, 93.2), box(52.0, 92.5, 59.8, 98.6), box(38.5, 88.5, 46.8, 96.0),
        box(58.7, 91.6, 63.7, 99.3), box(11.7, 80.7, 22.2, 89.1), box(13.9, 78.8, 21.7, 83.5),
    };
    std::copy(std::begin(payPal), std::end(payPal), layout.payPal);
    return layout;
}

} // namespace

// The nominal size in points. drawCanvas1 works in canvas units at twice this, so 76x116.
QSizeF ORVTeaserCardTwo::imageSize() {
    return {38, 58};
}

QImage ORVTeaserCardTwo::image() {
    return imageWithMaxSize(imageSize());
}

// The renderer fits the nominal size into maxSize and runs drawCanvas1 to paint the result. The
// lambda captures nothing it uses.
QImage ORVTeaserCardTwo::imageWithMaxSize(const QSizeF& maxSize) {
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(), [&] { drawCanvas1(); }, maxSize);
}

// The language runs the static's initializer exactly once, even if the first calls come at the
// same time. Every later call reuses the same card list.
void ORVTeaserCardTwo::drawCanvas1() {
    // The cards' outlines, rings and figures are built once; only the drawing is repeated.
    static const QList<ORVCardFan::Card> cards = ORVTeaserCardFaces::cards(layout());
    ORVCardFan::draw(cards);
}
