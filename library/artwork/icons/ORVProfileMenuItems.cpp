/*
 * Draws the profile menu's four 18-point icons on a 36-unit grid centred at kCentre. Each public
 * image function gives its draw function and the delegate's primaryIconColor to
 * ORVVectorImageRenderer::imageDrawnBy. None of the draw functions sets a fill colour. The person
 * is an ORVPersonInRing drawn from the fixed kPerson design. The favourites star and the cog are
 * rounded polygons, and the payment cards are written out as explicit lines and curves.
 */
#include "artwork/icons/ORVProfileMenuItems.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVPersonInRing.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

#include <QPainterPathStroker>
#include <QtMath>

namespace {

// This is the middle of the 36-unit grid. It is shared by kPerson, polar, the cog and the settings
// hub.
const QPointF kCentre(18, 18);

// The side menu's person, four fifths the size, a little lower in this smaller ring.
const ORVPersonInRing::Design kPerson{
    kCentre,
    18,
    {18, 13.46},
    6.4,
    {{31.49, 26.6},
     {{{28.16, 24.18}, {30.45, 25.32}, {29.68, 24.82}},
      {{23.04, 21.9}, {26.24, 23.38}, {24.32, 22.34}},
      {{21.39, 18.89}, {21.92, 21.5}, {21.4, 20.07}}}},
    {{30.45, 28.05},
     {{{27.4, 26.02}, {29.41, 26.77}, {28.92, 26.66}},
      {{22.44, 23.8}, {25.48, 25.22}, {23.72, 24.24}},
      {{19.5, 17.59}, {21.24, 23.3}, {19.65, 18.89}}}},
};

// Returns the point `radius` from kCentre at `degrees`, measured from the +x axis. For example,
// polar(14.24, 22.5) is about (31.16, 23.45).
QPointF polar(qreal radius, qreal degrees) {
    const qreal radians = qDegreesToRadians(degrees);
    return kCentre + QPointF(std::cos(radians), std::sin(radians)) * radius;
}

// The cog's outer contour: eight teeth with flanks parallel to their axes and a straight end
// 18 units from the centre, gaps down to 14.24, every change of direction rounded.
ORVBezierPath cogContour() {
    // This receives five points per tooth for eight teeth, 40 in all, in the order the contour
    // runs.
    QList<QPointF> points;
    for (int tooth = 0; tooth < 8; ++tooth) {
        // The teeth are 45 degrees apart, and tooth 0 points along +x.
        const qreal axis = tooth * 45.0;
        const qreal radians = qDegreesToRadians(axis);
        const QPointF along(std::cos(radians), std::sin(radians));
        // `across` is `along` turned a quarter turn, so ±3.9 along it gives a tooth 7.8 wide.
        const QPointF across(-along.y(), along.x());
        // Tooth 0 gives (31.7, 14.1), (36, 14.1), (36, 21.9), (31.7, 21.9) and then the gap point
        // (31.16, 23.45). The base corners are sqrt(13.7² + 3.9²) ≈ 14.24 from the centre, the
        // same radius as the gap point.
        points << kCentre + along * 13.7 - across * 3.9 << kCentre + along * 18 - across * 3.9
               << kCentre + along * 18 + across * 3.9 << kCentre + along * 13.7 + across * 3.9
               << polar(14.24, axis + 22.5);
    }
    // The tip corners' rounding leaves 1.26 units of straight edge either side of the axis.
    return ORVBezierPath::roundedPolygon(points, {1.2, 2.64, 2.64, 1.2, 0});
}

// A point `distance` further from the star's centre than `point`.
QPointF pushedOut(const QPointF& point, qreal distance) {
    // This is the star's own centre, 1.69 below kCentre, so tips are pushed straight away from the
    // middle of the star.
    const QPointF starCentre(18, 19.69);
    const QPointF outward = point - starCentre;
    // The outward vector is rescaled to length `distance`. For example, (18, 1) pushed by 1.232
    // gives (18, -0.232).
    return point + outward * (distance / std::hypot(outward.x(), outward.y()));
}

} // namespace

// The drawing grid is twice this, 36 units.
QSizeF ORVProfileMenuItems::imageSize() {
    return {18, 18};
}

QImage ORVProfileMenuItems::personalImage() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), &drawPersonalCanvas,
                                                &OrvantaLibraryDelegate::primaryIconColor);
}

QImage ORVProfileMenuItems::favoriteImage() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), &drawFavoritesCanvas,
                                                &OrvantaLibraryDelegate::primaryIconColor);
}

QImage ORVProfileMenuItems::settingsImage() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), &drawSettingsCanvas,
                                                &OrvantaLibraryDelegate::primaryIconColor);
}

QImage ORVProfileMenuItems::paymentsImage() {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(), &drawPaymentsCanvas,
                                                &OrvantaLibraryDelegate::primaryIconColor);
}

// This is the ring and the person's outline only. The person's inside and the disc below the
// shoulders stay empty.
void ORVProfileMenuItems::drawPersonalCanvas() {
    ORVCanvas::fillPath(ORVPersonInRing::outline(kPerson));
}

void ORVProfileMenuItems::drawFavoritesCanvas() {
    // Rounded tips reach the listed points: the corner is set out by how much its curve cuts it.
    constexpr qreal kTipRounding = 2.2;
    // With the rounding of 2.2, this gives a cut of 1.232, which is how far each tip point is
    // moved outward.
    constexpr qreal kTipCut = 0.56 * kTipRounding;
    // The list alternates between tips (even entries, pushed outward) and inner corners, running
    // clockwise from the top tip.
    const QList<QPointF> outer = {
        pushedOut({18, 1}, kTipCut),    {23.91, 11.62}, pushedOut({36, 13.9}, kTipCut), {27.58, 22.77},
        pushedOut({28.5, 35}, kTipCut), {18, 29.66},    pushedOut({7.5, 35}, kTipCut),  {8.42, 22.77},
        pushedOut({0, 13.9}, kTipCut),  {12.09, 11.62},
    };
    const QList<QPointF> hole = {
        {18, 4.24}, {22.36, 12.98}, {32.83, 14.92}, {25.81, 21.7}, {27.18, 32.18},
        {18, 27.5}, {8.82, 32.18},  {10.19, 21.7},  {3.16, 14.92}, {13.64, 12.98},
    };
    // Only the tips are rounded, by 2.2. The inner corners of the outer edge stay sharp.
    ORVBezierPath star = ORVBezierPath::roundedPolygon(outer, {kTipRounding, 0});
    // The hole's radii are the other way round, with sharp tips and inner corners rounded by 1.2.
    // The hole is added reversed so it cuts out the star's middle.
    star.addPath(ORVBezierPath::roundedPolygon(hole, {0, 1.2}).toReversed());
    ORVCanvas::fillPath(star);
}

void ORVProfileMenuItems::drawSettingsCanvas() {
    // The hub is a ring 2 wide, from radius 6 to 8. Because the cog's band starts at 12.24 at its
    // deepest gap, the two never touch.
    ORVBezierPath hub = ORVBezierPath::circle(kCentre, 8);
    hub.addPath(ORVBezierPath::circle(kCentre, 6).toReversed());
    ORVCanvas::fillPath(hub);

    const ORVBezierPath cog = cogContour();
    QPainterPathStroker edge;
    // The stroke is centred on the cog's contour, so a width of 4 reaches 2 units to each side of
    // it.
    edge.setWidth(4);
    edge.setJoinStyle(Qt::RoundJoin);
    // Removing the stroke from the cog leaves the cog shrunk by 2 units all round.
    const QPainterPath inside = cog.subtracted(edge.createStroke(cog));
    // What remains is a band 2 wide just inside the contour: the teeth and gaps in outline.
    ORVCanvas::fillPath(cog.subtracted(inside));
}

// One path holds three subpaths: the front card's outer edge with the back card's tilted top, the
// visible strip of the back card, and the front card's inner rectangle. They are filled in a
// single call.
void ORVProfileMenuItems::drawPaymentsCanvas() {
    ORVBezierPath cards;
    cards.moveTo(34.27, 10.71);
    cards.lineTo(32.68, 4.93);
    cards.curveTo({27.95, 2.12}, {32.17, 2.86}, {30.08, 1.59});
    cards.lineTo(3.38, 9.99);
    cards.curveTo({3.23, 10.07}, {3.32, 10.01}, {3.28, 10.04});
    cards.curveTo({0, 13.99}, {1.4, 10.43}, {0, 12.06});
    cards.lineTo(0, 30);
    cards.curveTo({4, 34}, {0, 32.2}, {1.8, 34});
    cards.lineTo(32, 34);
    cards.curveTo({36, 30}, {34.2, 34}, {36, 32.2});
    cards.lineTo(36, 13.99);
    cards.curveTo({34.27, 10.71}, {36, 12.64}, {35.31, 11.43});
    cards.closeSubpath();
    // The visible top of the card behind.
    cards.moveTo(28.49, 4.04);
    cards.curveTo({29.89, 4.26}, {28.97, 3.92}, {29.47, 4});
    cards.curveTo({30.74, 5.43}, {30.32, 4.52}, {30.62, 4.93});
    cards.lineTo(32, 9.99);
    cards.lineTo(9.92, 9.99);
    cards.lineTo(28.49, 4.04);
    cards.closeSubpath();
    // The inside of the front card.
    cards.addPath(ORVBezierPath::roundedRect(QRectF(2, 11.99, 32, 20.01), 2));
    ORVCanvas::fillPath(cards);

    // The dashed card number and the two name lines.
    const QList<QRectF> marks = {{5, 19.99, 4, 2},  {5, 24.99, 10, 2}, {5, 27.99, 6, 2},
                                 {12, 19.99, 4, 2}, {19, 19.99, 4, 2}, {26, 19.99, 4, 2}};
    // Each mark is 2 tall with a corner radius of 1, so its ends are half circles. The number
    // dashes are 4 wide, start 7 apart at y 19.99, and the name lines are 10 and 6 wide.
    for (const QRectF& mark : marks) {
        ORVCanvas::fillPath(ORVBezierPath::roundedRect(mark, 1));
    }
}
