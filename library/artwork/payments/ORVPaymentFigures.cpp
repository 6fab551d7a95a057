/*
 * Turns lettering outlines into placed paths and builds the rounded card outlines the card
 * pictures fill. fitted turns a shape about the origin and then maps its turned bounds onto the
 * caller's box, so the box fixes size and place, not the glyph's own metrics. CardOutline::inset
 * scales the whole outline about its centre by one factor. ring and edgeSliver each join two
 * insets of one outline, one walked forward and one walked back.
 */
#include "artwork/payments/ORVPaymentFigures.h"

#include <QLineF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ORVPaymentFigures {

namespace {

// The control-point distance of a quarter ellipse drawn as one cubic curve, per unit of radius.
constexpr qreal kQuarterCurve = 0.551;

// Moves point along the line from centre: with centre (0, 0), point (10, 4) and factor 0.5 the
// result is (5, 2).
QPointF scaledAbout(const QPointF& point, const QPointF& centre, qreal factor) {
    return centre + (point - centre) * factor;
}

} // namespace

QColor rgba(qreal red, qreal green, qreal blue, qreal alpha) {
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                            static_cast<float>(alpha));
}

QRectF box(qreal left, qreal top, qreal right, qreal bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

ORVBezierPath fitted(const QPainterPath& outline, qreal degrees, const QRectF& target) {
    const QPainterPath turned = QTransform().rotate(degrees).map(outline);
    const QRectF bounds = turned.boundingRect();
    // A turned outline with no width or height, such as an empty glyph, cannot be stretched, so an
    // empty path is returned and there is no division by zero.
    if (bounds.width() <= 0 || bounds.height() <= 0) {
        return {};
    }
    QTransform fit;
    fit.translate(target.left(), target.top());
    // The steps apply last to first. Bounds (10, 20)-(30, 60) into box (0, 0)-(10, 10): the point
    // (30, 60) shifts to (20, 40), then scales by 0.5 and 0.25 to (10, 10).
    fit.scale(target.width() / bounds.width(), target.height() / bounds.height());
    fit.translate(-bounds.left(), -bounds.top());
    ORVBezierPath result(fit.map(turned));
    result.setFillRule(outline.fillRule());
    return result;
}

ORVBezierPath letter(ORVLettering::Face face, char letter, qreal degrees, const QRectF& target) {
    return fitted(ORVLettering::glyph(face, letter), degrees, target);
}

ORVBezierPath figure(ORVLettering::Figure figure, qreal degrees, const QRectF& target) {
    return fitted(ORVLettering::figure(figure), degrees, target);
}

ORVBezierPath united(const QPainterPath& first, const QPainterPath& second) {
    ORVBezierPath result(first.united(second).simplified());
    result.setFillRule(Qt::WindingFill);
    return result;
}

// Each corner is one cubic whose handles lie kQuarterCurve times the radius in from its ends along
// the two edges; radiusX 10 puts them 5.51 in.
ORVBezierPath ovalCornerRect(const QRectF& rect, qreal radiusX, qreal radiusY) {
    const qreal cx = radiusX * kQuarterCurve;
    const qreal cy = radiusY * kQuarterCurve;
    const qreal l = rect.left();
    const qreal t = rect.top();
    const qreal r = rect.right();
    const qreal b = rect.bottom();
    ORVBezierPath path;
    path.moveTo(l + radiusX, t);
    path.lineTo(r - radiusX, t);
    path.curveTo({r, t + radiusY}, {r - radiusX + cx, t}, {r, t + radiusY - cy});
    path.lineTo(r, b - radiusY);
    path.curveTo({r - radiusX, b}, {r, b - radiusY + cy}, {r - radiusX + cx, b});
    path.lineTo(l + radiusX, b);
    path.curveTo({l, b - radiusY}, {l + radiusX - cx, b}, {l, b - radiusY + cy});
    path.lineTo(l, t + radiusY);
    path.curveTo({l + radiusX, t}, {l, t + radiusY - cy}, {l + radiusX - cx, t});
    path.closeSubpath();
    return path;
}

ORVBezierPath CardOutline::path() const {
    ORVBezierPath path;
    path.moveTo(start);
    for (const Side& side : sides) {
        path.curveTo(side.cornerEnd, side.control1, side.control2);
        path.lineTo(side.edgeEnd);
    }
    path.closeSubpath();
    return path;
}

// The mean of the eight corner and edge end points. start is not added because the last edge ends
// there, and adding it would count that point twice.
QPointF CardOutline::centre() const {
    QPointF sum(0, 0);
    for (const Side& side : sides) {
        sum += side.cornerEnd + side.edgeEnd;
    }
    return sum / 8;
}

CardOutline CardOutline::inset(qreal inset) const {
    // Half the card's width: how far the longest straight edge lies from the middle.
    const QPointF middle = centre();
    QLineF longest;
    for (const Side& side : sides) {
        const QLineF edge(side.cornerEnd, side.edgeEnd);
        if (edge.length() > longest.length()) {
            longest = edge;
        }
    }
    const QPointF along = longest.p2() - longest.p1();
    const QPointF toMiddle = middle - longest.p1();
    // The cross product of the edge direction with the line to the middle, divided by the edge
    // length, gives the middle's distance from that edge. The max keeps a zero-length edge from
    // dividing by zero.
    const qreal halfWidth =
        std::abs(along.x() * toMiddle.y() - along.y() * toMiddle.x()) / std::max(longest.length(), 1e-9);
    // Half width 30 with inset 3 gives factor 0.9: the long edges move 3 in, and a point 50 from
    // the middle moves 5. A negative inset grows the outline, and a zero half width leaves it as
    // it is.
    const qreal factor = halfWidth > 0 ? 1 - inset / halfWidth : 1;
    CardOutline result;
    result.start = scaledAbout(start, middle, factor);
    for (int index = 0; index < 4; ++index) {
        const Side& side = sides[index];
        result.sides[index] = {
            scaledAbout(side.cornerEnd, middle, factor), scaledAbout(side.control1, middle, factor),
            scaledAbout(side.control2, middle, factor), scaledAbout(side.edgeEnd, middle, factor)};
    }
    return result;
}

ORVBezierPath CardOutline::ring(qreal outer, qreal inner) const {
    ORVBezierPath ring = inset(outer).path();
    // The inner outline runs backwards, so only the band between the two insets is filled.
    ring.addPath(inset(inner).path().toReversed());
    return ring;
}

ORVBezierPath CardOutline::edgeSliver(int edge, qreal near, qreal far) const {
    const CardOutline nearOutline = inset(near);
    const CardOutline farOutline = inset(far);
    const int next = (edge + 1) % 4;
    const auto cornerStart = [](const CardOutline& outline, int index) {
        // Side index ends at its edgeEnd, so its corner starts at the previous side's edgeEnd, or
        // at start for side 0.
        return index == 0 ? outline.start : outline.sides[index - 1].edgeEnd;
    };
    ORVBezierPath path;
    // Along the near run: the corner before the edge, the edge, the corner after it.
    path.moveTo(cornerStart(nearOutline, edge));
    path.curveTo(nearOutline.sides[edge].cornerEnd, nearOutline.sides[edge].control1,
                 nearOutline.sides[edge].control2);
    path.lineTo(nearOutline.sides[edge].edgeEnd);
    path.curveTo(nearOutline.sides[next].cornerEnd, nearOutline.sides[next].control1,
                 nearOutline.sides[next].control2);
    // Back along the far run.
    path.lineTo(farOutline.sides[next].cornerEnd);
    // On the way back each corner swaps its two controls, so the reversed curve keeps its shape.
    path.curveTo(farOutline.sides[edge].edgeEnd, farOutline.sides[next].control2,
                 farOutline.sides[next].control1);
    path.lineTo(farOutline.sides[edge].cornerEnd);
    path.curveTo(cornerStart(farOutline, edge), farOutline.sides[edge].control2,
                 farOutline.sides[edge].control1);
    path.closeSubpath();
    return path;
}

} // namespace ORVPaymentFigures
