#include "artwork/icons/ORVPersonInRing.h"

#include "artwork/icons/ORVBezierPath.h"

#include <QtMath>
#include <cmath>

namespace {

using HalfContour = ORVPersonInRing::HalfContour;

constexpr qreal kWall = 2;

qreal degreesOf(const QPointF& point, const QPointF& centre) {
    return qRadiansToDegrees(std::atan2(point.y() - centre.y(), point.x() - centre.x()));
}

QPointF mirrored(const QPointF& point, qreal axis) {
    return {2 * axis - point.x(), point.y()};
}

HalfContour mirrored(const HalfContour& half, qreal axis) {
    HalfContour result{mirrored(half.start, axis), {}};
    for (const ORVPersonInRing::Curve& curve : half.curves) {
        result.curves.append(
            {mirrored(curve.end, axis), mirrored(curve.control1, axis), mirrored(curve.control2, axis)});
    }
    return result;
}

HalfContour reversed(const HalfContour& half) {
    HalfContour result{half.curves.isEmpty() ? half.start : half.curves.last().end, {}};
    for (qsizetype i = half.curves.size() - 1; i >= 0; --i) {
        const ORVPersonInRing::Curve& curve = half.curves.at(i);
        result.curves.append(
            {i > 0 ? half.curves.at(i - 1).end : half.start, curve.control2, curve.control1});
    }
    return result;
}

QPointF endOf(const HalfContour& half) {
    return half.curves.isEmpty() ? half.start : half.curves.last().end;
}

void follow(ORVBezierPath& path, const HalfContour& half) {
    path.lineTo(half.start);
    for (const ORVPersonInRing::Curve& curve : half.curves) {
        path.curveTo(curve.end, curve.control1, curve.control2);
    }
}

// The space between the ring and the person, clockwise on the screen: down the ring's inner
// circle to the right shoulder, in to the neck, over the head, out from the left shoulder and up
// the circle again.
ORVBezierPath spaceAroundPerson(const ORVPersonInRing::Design& design) {
    const qreal radius = design.outerRadius - kWall;
    const qreal axis = design.headCentre.x();
    const HalfContour right = design.outer;
    const HalfContour left = reversed(mirrored(right, axis));
    ORVBezierPath path;
    path.arcTo(design.centre, radius, -90, degreesOf(right.start, design.centre), true);
    follow(path, right);
    path.arcTo(design.headCentre, design.headRadius, degreesOf(endOf(right), design.headCentre),
               degreesOf(left.start, design.headCentre), false);
    follow(path, left);
    path.arcTo(design.centre, radius, degreesOf(endOf(left), design.centre), 270, true);
    path.closeSubpath();
    return path;
}

// Inside the person's outline and the disc below the shoulders, clockwise on the screen: up
// from the left shoulder, over the head, down to the right shoulder and round the circle below.
ORVBezierPath insidePerson(const ORVPersonInRing::Design& design) {
    const qreal radius = design.outerRadius - kWall;
    const qreal axis = design.headCentre.x();
    const HalfContour left = mirrored(design.inner, axis);
    const HalfContour right = reversed(design.inner);
    ORVBezierPath path;
    path.moveTo(left.start);
    follow(path, left);
    path.arcTo(design.headCentre, design.headRadius - kWall, degreesOf(endOf(left), design.headCentre),
               degreesOf(right.start, design.headCentre), true);
    follow(path, right);
    path.arcTo(design.centre, radius, degreesOf(endOf(right), design.centre),
               degreesOf(left.start, design.centre), true);
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath ORVPersonInRing::solid(const Design& design) {
    ORVBezierPath path = ORVBezierPath::circle(design.centre, design.outerRadius).toReversed();
    path.addPath(spaceAroundPerson(design));
    return path;
}

QPainterPath ORVPersonInRing::outline(const Design& design) {
    ORVBezierPath path = solid(design);
    path.addPath(insidePerson(design));
    return path;
}
