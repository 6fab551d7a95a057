#include "artwork/icons/ORVTaxiFront.h"

#include "artwork/icons/ORVBezierPath.h"

#include <QTransform>

namespace {

// The design is drawn in a box of 88x68 units, symmetric about x = 44; the lamps, grille and
// bumper are centred on x = 44.35. Its walls are 2.47 units thick.
constexpr qreal kDesignWidth = 88;
constexpr qreal kDesignHeight = 68;
constexpr qreal kDesignWall = 2.47;
constexpr qreal kLampAxis = 44.35;

QPointF mirrored(const QPointF& point) {
    return {kDesignWidth - point.x(), point.y()};
}

// Where the roof sign's chamfered top corner meets its side.
const QPointF kSignShoulder(55.05, 2.3);

// The silhouette, clockwise on the screen from the top of the roof sign.
ORVBezierPath silhouette() {
    // The right half, top to bottom; the left half mirrors it.
    const QList<QPointF> rightHalf{{47.69, 0},   {49.19, 1.5},  {55.27, 6.93}, {68.4, 6.93},  {70.1, 7.9},
                                   {77.3, 20.9}, {85.2, 20.9},  {86.57, 22.3}, {86.57, 24.9}, {85.2, 26.3},
                                   {87, 26.3},   {88, 27.5},    {88, 66},      {86, 68},      {74.95, 68},
                                   {72.95, 66},  {72.95, 59.98}};
    ORVBezierPath path;
    path.moveTo(kDesignWidth / 2, 0);
    // Round the sign's top corner, the roof's corner, the mirror's end and the wheel's foot.
    path.lineTo(rightHalf[0]);
    path.curveTo(rightHalf[1], {48.5, 0}, {49.19, 0.7});
    path.lineTo(kSignShoulder); // the sign stands almost upright on the roof
    path.lineTo(rightHalf[2]);
    path.lineTo(rightHalf[3]);
    path.curveTo(rightHalf[4], {69.1, 6.93}, {69.7, 7.3});
    path.lineTo(rightHalf[5]);
    path.lineTo(rightHalf[6]);
    path.curveTo(rightHalf[7], {85.95, 20.9}, {86.57, 21.5});
    path.lineTo(rightHalf[8]);
    path.curveTo(rightHalf[9], {86.57, 25.7}, {85.95, 26.3});
    path.lineTo(rightHalf[10]);
    path.lineTo(rightHalf[11]);
    path.lineTo(rightHalf[12]);
    path.curveTo(rightHalf[13], {88, 67.1}, {87.1, 68});
    path.lineTo(rightHalf[14]);
    path.curveTo(rightHalf[15], {73.85, 68}, {72.95, 67.1});
    path.lineTo(rightHalf[16]);
    // The underside bows down to 61.45 between the wheels.
    path.curveTo(mirrored(rightHalf[16]), {54, 61.93}, {34, 61.93});
    path.lineTo(mirrored(rightHalf[15]));
    path.curveTo(mirrored(rightHalf[14]), mirrored({72.95, 67.1}), mirrored({73.85, 68}));
    path.lineTo(mirrored(rightHalf[13]));
    path.curveTo(mirrored(rightHalf[12]), mirrored({87.1, 68}), mirrored({88, 67.1}));
    path.lineTo(mirrored(rightHalf[11]));
    path.lineTo(mirrored(rightHalf[10]));
    path.lineTo(mirrored(rightHalf[9]));
    path.curveTo(mirrored(rightHalf[8]), mirrored({85.95, 26.3}), mirrored({86.57, 25.7}));
    path.lineTo(mirrored(rightHalf[7]));
    path.curveTo(mirrored(rightHalf[6]), mirrored({86.57, 21.5}), mirrored({85.95, 20.9}));
    path.lineTo(mirrored(rightHalf[5]));
    path.lineTo(mirrored(rightHalf[4]));
    path.curveTo(mirrored(rightHalf[3]), mirrored({69.7, 7.3}), mirrored({69.1, 6.93}));
    path.lineTo(mirrored(rightHalf[2]));
    path.lineTo(mirrored(kSignShoulder));
    path.lineTo(mirrored(rightHalf[1]));
    path.curveTo(mirrored(rightHalf[0]), mirrored({49.19, 0.7}), mirrored({48.5, 0}));
    path.closeSubpath();
    return path;
}

// A figure that runs the other way round from the silhouette, so it cuts a hole.
ORVBezierPath hole(const ORVBezierPath& figure) {
    return figure.toReversed();
}

ORVBezierPath windscreen(qreal grow) {
    return ORVBezierPath::roundedPolygon({{20.9 - grow, 9.01 - grow},
                                          {67.1 + grow, 9.01 - grow},
                                          {75.2 + grow, 26.22 + grow},
                                          {12.6 - grow, 26.22 + grow}},
                                         {1.5});
}

// The front face below the windscreen; its lower corners step up over the wheel stubs.
ORVBezierPath frontFace(qreal grow) {
    const qreal stub = 57.29 - kDesignWall - grow; // a wall above each wheel's inside
    return ORVBezierPath::roundedPolygon({{2.47 - grow, 27.96 - grow},
                                          {85.53 + grow, 27.96 - grow},
                                          {85.53 + grow, stub},
                                          {72.95 - kDesignWall + grow, stub},
                                          {72.95 - kDesignWall + grow, 58.99 + grow},
                                          {15.05 + kDesignWall - grow, 58.99 + grow},
                                          {15.05 + kDesignWall - grow, stub},
                                          {2.47 - grow, stub}},
                                         {1.2});
}

ORVBezierPath wheelInside(qreal left, qreal grow) {
    return ORVBezierPath::roundedRect(
        QRectF(QPointF(left - grow, 57.29 - grow), QPointF(left + 10.11 + grow, 65.54 + grow)), 1);
}

// A lamp outline, slightly narrower at its outer end, between x `outerX` and `innerX`.
ORVBezierPath lamp(qreal outerX, qreal innerX, qreal top, qreal bottom, qreal radius) {
    const qreal taper = (bottom - top) * 0.08;
    return ORVBezierPath::roundedPolygon(
        {{outerX, top + taper}, {innerX, top}, {innerX, bottom}, {outerX, bottom - taper}}, {radius});
}

ORVBezierPath headlight(bool right) {
    ORVBezierPath ring = lamp(7.39, 24.63, 35.01, 44.84, 3.2);
    ring.addPath(hole(lamp(9.86, 22.17, 37.48, 42.37, 1.2)));
    if (right) {
        ring = QTransform(-1, 0, 0, 1, 2 * kLampAxis, 0).map(ring).toReversed();
    }
    return ring;
}

// The solid figure's holes, in the design's units: a windscreen a little lower and narrower
// than the line art's, and lamps wider and further out, each fitted to its own box.
const QRectF kSolidWindscreen(QPointF(12.88, 9.37), QPointF(75.03, 25.20));
const QRectF kSolidLeftLamp(QPointF(4.77, 34.77), QPointF(19.82, 43.43));
const QRectF kSolidRightLamp(QPointF(68.21, 34.40), QPointF(83.26, 43.06));

// `shape` moved and stretched so that its bounds are `bounds`.
QPainterPath stretchedTo(const QPainterPath& shape, const QRectF& bounds) {
    const QRectF from = shape.boundingRect();
    return QTransform()
        .translate(bounds.left(), bounds.top())
        .scale(bounds.width() / from.width(), bounds.height() / from.height())
        .translate(-from.left(), -from.top())
        .map(shape);
}

QPainterPath fitted(const QPainterPath& design, const QRectF& box) {
    return QTransform()
        .translate(box.left(), box.top())
        .scale(box.width() / kDesignWidth, box.height() / kDesignHeight)
        .map(design);
}

} // namespace

QList<QPainterPath> ORVTaxiFront::outline(const QRectF& box, qreal wallThickness,
                                          const QPointF& detailOffset) {
    // Thinner walls than the design's make every hole larger by the difference, and thicker
    // ones smaller.
    const qreal designWall = wallThickness * kDesignWidth / box.width();
    const qreal grow = kDesignWall - designWall;

    ORVBezierPath body = silhouette();
    body.addPath(hole(ORVBezierPath::roundedRect(
        QRectF(QPointF(35.41 - grow, 2.46 - grow), QPointF(52.59 + grow, 6.76 + grow)), 0.8)));
    body.addPath(hole(windscreen(grow)));
    body.addPath(hole(frontFace(grow)));
    body.addPath(hole(wheelInside(2.47, grow)));
    body.addPath(hole(wheelInside(75.42, grow)));

    // The bumper line: a band of 2 bowing 2.1 down towards the middle, round at both ends.
    QPainterPath bumperLine;
    bumperLine.moveTo(14.4, 52.6);
    bumperLine.cubicTo(34, 55.4, 54.7, 55.4, 74.3, 52.6);
    const ORVBezierPath bumper = ORVBezierPath::roundStroke(bumperLine, 2);

    const qreal barHeight = 39.45 - 36.52;
    const ORVBezierPath upperGrille =
        ORVBezierPath::roundedRect(QRectF(26.67, 36.52, 62.03 - 26.67, barHeight), barHeight / 2);
    const ORVBezierPath lowerGrille =
        ORVBezierPath::roundedRect(QRectF(26.67, 43.10, 62.03 - 26.67, barHeight), barHeight / 2);

    QList<QPainterPath> fills{fitted(body, box)};
    for (const QPainterPath& design :
         {QPainterPath(bumper), QPainterPath(upperGrille), QPainterPath(lowerGrille),
          QPainterPath(headlight(false)), QPainterPath(headlight(true))}) {
        fills.append(fitted(design, box).translated(detailOffset));
    }
    return fills;
}

QPainterPath ORVTaxiFront::solid(const QRectF& box) {
    const ORVBezierPath leftLamp = lamp(7.39, 24.63, 35.01, 44.84, 3.2);
    ORVBezierPath figure = silhouette();
    figure.addPath(stretchedTo(windscreen(0), kSolidWindscreen));
    figure.addPath(stretchedTo(leftLamp, kSolidLeftLamp));
    figure.addPath(stretchedTo(QTransform(-1, 0, 0, 1, 0, 0).map(leftLamp), kSolidRightLamp));
    figure.setUsesEvenOddFillRule(true);
    return fitted(figure, box);
}
