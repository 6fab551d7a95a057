/*
 * Holds the numbers for the four-card fan and hands them to the card faces. The faces build each
 * card's paths once, and later calls only draw them again. All coordinates are canvas units, twice
 * the 39x67-point size, so 78x134. layout fills each card's outline and tilt, the gradient ends,
 * the ring and glint insets, and the boxes that letters and figures are fitted into.
 */
#include "artwork/payments/ORVTeaserCard.h"

#include "artwork/icons/ORVVectorImageRenderer.h"
#include "artwork/payments/ORVTeaserCardFaces.h"

using namespace ORVPaymentFigures;

namespace {

// A small closed shape of two straight runs and two curves; it becomes the Visa card's accent.
ORVBezierPath accent() {
    ORVBezierPath path;
    path.moveTo(15.5, 47.4);
    path.lineTo(15.5, 47.7);
    path.curveTo({27.4, 55.6}, {21.3, 48.6}, {25.5, 51.7});
    path.lineTo(25.1, 48.0);
    path.curveTo({22.9, 46.8}, {24.7, 47.0}, {23.9, 46.7});
    path.closeSubpath();
    return path;
}

// Four cubics through the right, bottom, left and top of a near-circle about (52.6, 80.2), with a
// radius of about 12.
ORVBezierPath rightCircle() {
    ORVBezierPath path;
    path.moveTo(64.6, 81.3);
    path.curveTo({51.6, 92.4}, {64.0, 88.0}, {58.2, 92.9});
    path.curveTo({40.7, 79.2}, {45.0, 91.8}, {40.1, 85.9});
    path.curveTo({53.7, 68.1}, {41.3, 72.5}, {47.1, 67.6});
    path.curveTo({64.6, 81.3}, {60.3, 68.7}, {65.2, 74.6});
    path.closeSubpath();
    return path;
}

ORVTeaserCardFaces::Layout layout() {
    ORVTeaserCardFaces::Layout layout;
    // Each outline has a start point and then four sides, each a corner end, two controls and an
    // edge end. The fourth edge end repeats the start, as (73.3, 33.1) does for card 0.
    layout.outlines[0] = {{73.3, 33.1},
                          {{{71.3, 38.5}, {74.2, 35.1}, {73.3, 37.5}, {20.5, 62.5}},
                           {{15.2, 60.6}, {18.5, 63.4}, {16.1, 62.6}, {1.7, 31.1}},
                           {{3.7, 25.7}, {0.8, 29.1}, {1.7, 26.7}, {54.5, 1.7}},
                           {{59.8, 3.6}, {56.5, 0.8}, {58.9, 1.6}, {73.3, 33.1}}}};
    layout.outlines[1] = {{77.4, 67.5},
                          {{{73.7, 71.9}, {77.6, 69.7}, {75.9, 71.7}, {17.9, 76.8}},
                           {{13.5, 73.1}, {15.7, 77.0}, {13.7, 75.3}, {10.7, 40.8}},
                           {{14.4, 36.4}, {10.5, 38.6}, {12.2, 36.6}, {70.2, 31.5}},
                           {{74.6, 35.2}, {72.4, 31.3}, {74.4, 33.0}, {77.4, 67.5}}}};
    layout.outlines[2] = {{74.9, 98.9},
                          {{{70.5, 102.6}, {74.7, 101.1}, {72.7, 102.8}, {14.7, 97.7}},
                           {{11.0, 93.3}, {12.5, 97.5}, {10.8, 95.5}, {13.8, 61.0}},
                           {{18.2, 57.3}, {14.0, 58.8}, {16.0, 57.1}, {74.0, 62.2}},
                           {{77.7, 66.6}, {76.2, 62.4}, {77.9, 64.4}, {74.9, 98.9}}}};
    layout.outlines[3] = {{60.1, 130.3},
                          {{{54.8, 132.2}, {59.2, 132.3}, {56.8, 133.2}, {4.0, 108.2}},
                           {{2.0, 102.8}, {2.0, 107.3}, {1.1, 104.8}, {15.6, 73.4}},
                           {{20.9, 71.5}, {16.5, 71.4}, {18.9, 70.5}, {71.7, 95.5}},
                           {{73.7, 100.9}, {73.7, 96.4}, {74.6, 98.9}, {60.1, 130.3}}}};
    // Each tilt follows its card's long edges. Card 0's lower edge rises 24 over 50.8 from (20.5,
    // 62.5) to (71.3, 38.5), about 25.3 degrees, which is negative because it turns
    // counterclockwise on the screen.
    layout.tilts[0] = -25.3;
    layout.tilts[1] = -5.0;
    layout.tilts[2] = 5.0;
    layout.tilts[3] = 25.3;
    // Ends of the linear gradients. MasterCard has a centre and a radius instead, since its
    // gradient is radial.
    layout.amexStart = {27.87, 11.7};
    layout.amexEnd = {46.24, 51.11};
    layout.visaStart = {42.34, 34.03};
    layout.visaEnd = {45.83, 73.9};
    layout.masterCardCentre = {9.36, 44.27};
    layout.masterCardRadius = 89.63;
    layout.payPalStart = {46.3, 83.76};
    layout.payPalEnd = {29.33, 120.14};
    // Insets in canvas units: the ring lies 0.05 to 0.2 inside each outline, and the glint slivers
    // 0.2 to 0.3 inside, just within the ring.
    layout.ringOuter = 0.05;
    layout.ringInner = 0.2;
    layout.glintNear = 0.2;
    layout.glintFar = 0.3;
    // Each pair holds the two boxes of one band, one for its blue copy and one for its white copy.
    // They differ by about 0.2, so one copy peeks past the other.
    layout.american = {box(13.2, 15.2, 56.8, 42.9), box(13.2, 15.4, 56.7, 43.2)};
    layout.express = {box(24.4, 22.8, 63.2, 46.9), box(24.4, 22.9, 63.2, 47.1)};
    layout.visaUnderI = {{38.1, 45.6}, {36.7, 62.5}, {41.3, 62.1}, {42.6, 45.2}};
    layout.visaI = {{36.7, 62.4}, {38.1, 45.4}, {42.6, 45.0}, {41.3, 62.0}};
    layout.visaUnderS = box(43.7, 43.9, 56.4, 61.9);
    layout.visaUnderA = box(56.0, 43.0, 72.3, 60.8);
    // visaUnderV is 20.8 wide and visaV is 15.8 wide; the faces use only visaUnderV's right edge,
    // top and height.
    layout.visaUnderV = box(15.4, 45.8, 36.2, 63.5);
    layout.visaS = box(43.7, 43.8, 56.4, 61.7);
    layout.visaA = box(56.0, 42.9, 72.3, 60.7);
    layout.visaV = box(20.5, 45.6, 36.3, 63.3);
    layout.visaAccent = accent();
    layout.backing = box(24.0, 66.4, 65.1, 93.2);
    layout.leftCentre = {36.8, 78.9};
    layout.leftRadius = 12.2;
    layout.leftBox = box(24.1, 66.2, 48.6, 91.3);
    // Second copies are moved down by these fractions of a unit, so a thin rim of the first copy
    // stays visible along the top.
    layout.leftSecondDrop = 0.15;
    layout.rightFirst = rightCircle();
    layout.rightSecondDrop = 0.1;
    const ORVTeaserCardFaces::Box letters[10] = {
        {box(25.16, 75.39, 31.86, 81.99), box(25.6, 75.0, 32.2, 81.5)},
        {box(30.96, 76.99, 35.46, 82.29), box(31.3, 76.6, 35.8, 81.9)},
        {box(34.86, 77.19, 38.86, 82.69), box(35.2, 76.9, 39.3, 82.4)},
        {box(38.26, 76.99, 41.36, 82.89), box(38.6, 76.7, 41.8, 82.6)},
        {box(40.66, 77.79, 45.06, 83.19), box(41.0, 77.4, 45.5, 82.8)},
        {box(44.76, 77.99, 48.76, 83.29), box(45.0, 78.0, 48.5, 83.0)},
        {box(47.46, 77.09, 52.26, 83.79), box(47.9, 77.0, 52.6, 83.5)},
        {box(51.26, 78.79, 55.76, 84.09), box(51.9, 78.5, 56.4, 83.7)},
        {box(55.36, 79.29, 58.76, 84.29), box(55.7, 78.9, 59.2, 83.9)},
        {box(57.86, 78.59, 63.16, 84.79), box(58.3, 78.2, 63.6, 84.4)},
    };
    // Ten box pairs, one for each letter of MasterCard in reading order; the faces fill the
    // letters in another order but look the boxes up by this index.
    std::copy(std::begin(letters), std::end(letters), layout.masterCardLetters);
    const QRectF payPal[9] = {
        box(12.3, 85.7, 25.6, 96.7),   box(44.6, 103.7, 53.5, 111.0), box(26.4, 95.1, 35.3, 102.4),
        box(32.8, 100.2, 40.4, 106.8), box(51.0, 108.8, 58.6, 115.4), box(38.2, 102.7, 46.9, 110.0),
        box(56.6, 109.3, 62.6, 116.6), box(14.1, 92.1, 25.3, 99.1),   box(17.0, 89.3, 24.8, 94.7),
    };
    // Nine boxes in the PayPal face's order: the back P, then P, P, a, a, y and l, then the front
    // P's two parts.
    std::copy(std::begin(payPal), std::end(payPal), layout.payPal);
    return layout;
}

} // namespace

QSizeF ORVTeaserCard::imageSize() {
    return {39, 67};
}

QImage ORVTeaserCard::image() {
    return imageWithMaxSize(imageSize());
}

QImage ORVTeaserCard::imageWithMaxSize(const QSizeF& maxSize) {
    return ORVVectorImageRenderer::image(
        maxSize, imageSize(), [&] { drawCanvas1(); }, maxSize);
}

void ORVTeaserCard::drawCanvas1() {
    // The cards' outlines, rings and figures are built once; only the drawing is repeated.
    static const QList<ORVCardFan::Card> cards = ORVTeaserCardFaces::cards(layout());
    ORVCardFan::draw(cards);
}
