/*
 * Builds the vector shapes that the icon code fills. ORVBezierPath is a QPainterPath that defaults
 * to the winding fill rule, takes cubic curves with the end point first, splits arcs into
 * quarter-circle pieces, and offers static factories for common closed shapes. Holes are made by
 * appending a reversed outline, which only cancels area under the winding rule, so toReversed
 * carries the fill rule across.
 */
#include "artwork/icons/ORVBezierPath.h"

#include <QLineF>
#include <QPainterPathStroker>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// Control points of a quarter circle lie this fraction of the radius along the tangents.
constexpr qreal kCircleKappa = 0.5523;

} // namespace

ORVBezierPath::ORVBezierPath() {
    // Under the winding rule, a subpath running the opposite way subtracts the area it overlaps
    // instead of toggling it.
    setFillRule(Qt::WindingFill);
}

// Copying keeps the source path's own fill rule rather than forcing winding.
ORVBezierPath::ORVBezierPath(const QPainterPath& path) : QPainterPath(path) {}

// The end point comes first and the controls after, the reverse of cubicTo's order.
void ORVBezierPath::curveTo(const QPointF& end, const QPointF& control1, const QPointF& control2) {
    cubicTo(control1, control2, end);
}

void ORVBezierPath::arcTo(const QPointF& centre, qreal radius, qreal startDegrees, qreal endDegrees,
                          bool clockwise) {
    const auto pointAt = [&](qreal radians) {
        return centre + QPointF(std::cos(radians), std::sin(radians)) * radius;
    };
    // The sweep is forced to the sign of the direction. For example, clockwise from 270 to 90
    // gives -180, which becomes 180, and counterclockwise from 90 to 270 gives -180. Equal start
    // and end angles give a zero sweep, not a full circle.
    qreal sweep = endDegrees - startDegrees;
    if (clockwise) {
        while (sweep < 0) {
            sweep += 360;
        }
    } else {
        while (sweep > 0) {
            sweep -= 360;
        }
    }
    qreal angle = qDegreesToRadians(startDegrees);
    // On an empty path the arc starts a new subpath; otherwise a straight line joins the current
    // point to the arc's start.
    if (elementCount() == 0) {
        moveTo(pointAt(angle));
    } else {
        lineTo(pointAt(angle));
    }
    // At most a quarter circle per curve.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90 - 1e-9)));
    const qreal step = qDegreesToRadians(sweep) / pieces;
    // The handle length 4/3·tan(step/4)·r approximates a circular arc with a cubic, giving about
    // 0.5523·r for 90 degrees. It keeps the sign of step, so counterclockwise pieces point their
    // handles backward along the tangents.
    const qreal handle = radius * 4.0 / 3.0 * std::tan(step / 4);
    for (int piece = 0; piece < pieces; ++piece) {
        const qreal next = angle + step;
        const QPointF startTangent(-std::sin(angle), std::cos(angle));
        const QPointF endTangent(-std::sin(next), std::cos(next));
        curveTo(pointAt(next), pointAt(angle) + startTangent * handle, pointAt(next) - endTangent * handle);
        angle = next;
    }
}

ORVBezierPath ORVBezierPath::toReversed() const {
    // The fill rule is copied explicitly onto the reversed path.
    ORVBezierPath reversed(QPainterPath::toReversed());
    reversed.setFillRule(fillRule());
    return reversed;
}

void ORVBezierPath::setUsesEvenOddFillRule(bool evenOdd) {
    setFillRule(evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
}

ORVBezierPath ORVBezierPath::oval(const QRectF& rect) {
    const QPointF centre = rect.center();
    const qreal rx = rect.width() / 2;
    const qreal ry = rect.height() / 2;
    // Four quarter curves run clockwise on the screen from the top, with handles at kappa times
    // each half-axis, so a non-square rect gives an ellipse.
    const qreal kx = rx * kCircleKappa;
    const qreal ky = ry * kCircleKappa;
    const qreal x = centre.x();
    const qreal y = centre.y();
    ORVBezierPath path;
    path.moveTo(x, y - ry);
    path.curveTo({x + rx, y}, {x + kx, y - ry}, {x + rx, y - ky});
    path.curveTo({x, y + ry}, {x + rx, y + ky}, {x + kx, y + ry});
    path.curveTo({x - rx, y}, {x - kx, y + ry}, {x - rx, y + ky});
    path.curveTo({x, y - ry}, {x - rx, y - ky}, {x - kx, y - ry});
    path.closeSubpath();
    return path;
}

ORVBezierPath ORVBezierPath::ring(const QPointF& centre, qreal outerRadius, qreal innerRadius) {
    ORVBezierPath path = circle(centre, outerRadius);
    // The inner circle is reversed so that the winding rule cuts it out, leaving the band between
    // the two radii.
    path.addPath(circle(centre, innerRadius).toReversed());
    return path;
}

ORVBezierPath ORVBezierPath::roundStroke(const QPainterPath& centreLine, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The stroker's pieces overlap; merged, they no longer cross (and fill by the even-odd rule).
    return ORVBezierPath(stroker.createStroke(centreLine).simplified());
}

ORVBezierPath ORVBezierPath::roundedRect(const QRectF& rect, qreal radius) {
    // k is how far each handle sits from the corner's square point. With a radius of 1, k is
    // 0.4477, so the handles lie 0.5523 from the tangent points.
    const qreal k = radius * (1 - kCircleKappa);
    const qreal left = rect.left();
    const qreal top = rect.top();
    const qreal right = rect.right();
    const qreal bottom = rect.bottom();
    ORVBezierPath path;
    path.moveTo(left + radius, top);
    path.lineTo(right - radius, top);
    path.curveTo({right, top + radius}, {right - k, top}, {right, top + k});
    path.lineTo(right, bottom - radius);
    path.curveTo({right - radius, bottom}, {right, bottom - k}, {right - k, bottom});
    path.lineTo(left + radius, bottom);
    path.curveTo({left, bottom - radius}, {left + k, bottom}, {left, bottom - k});
    path.lineTo(left, top + radius);
    path.curveTo({left + radius, top}, {left, top + k}, {left + k, top});
    path.closeSubpath();
    return path;
}

ORVBezierPath ORVBezierPath::circle(const QPointF& centre, qreal radius) {
    const qreal k = radius * kCircleKappa;
    const qreal x = centre.x();
    const qreal y = centre.y();
    ORVBezierPath path;
    // The circle starts at the top and runs clockwise on the screen, the direction the
    // hole-cutting helpers reverse against.
    path.moveTo(x, y - radius);
    path.curveTo({x + radius, y}, {x + k, y - radius}, {x + radius, y - k});
    path.curveTo({x, y + radius}, {x + radius, y + k}, {x + k, y + radius});
    path.curveTo({x - radius, y}, {x - k, y + radius}, {x - radius, y + k});
    path.curveTo({x, y - radius}, {x - radius, y - k}, {x - k, y - radius});
    path.closeSubpath();
    return path;
}

QPainterPath ORVBezierPath::polyline(const QList<QPointF>& points) {
    // The path stays open and is a plain QPainterPath, so it keeps Qt's default odd-even rule.
    QPainterPath path;
    path.moveTo(points.first());
    for (qsizetype index = 1; index < points.size(); ++index) {
        path.lineTo(points.at(index));
    }
    return path;
}

ORVBezierPath ORVBezierPath::polygon(const QList<QPointF>& points) {
    ORVBezierPath path;
    // An empty list gives an empty path.
    if (points.isEmpty()) {
        return path;
    }
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        path.lineTo(points.at(i));
    }
    path.closeSubpath();
    return path;
}

ORVBezierPath ORVBezierPath::roundedPolygon(const QList<QPointF>& points, const QList<qreal>& radii) {
    const qsizetype count = points.size();
    ORVBezierPath path;
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF corner = points.at(i);
        const QPointF previous = points.at((i + count - 1) % count);
        const QPointF next = points.at((i + 1) % count);
        // Radii repeat over the corners: with three points and radii {2}, every corner gets a
        // radius of 2, and with no radii every corner stays sharp.
        const qreal radius = radii.isEmpty() ? 0 : radii.at(i % radii.size());
        const QLineF toPrevious(corner, previous);
        const QLineF toNext(corner, next);
        // Each cut is capped at half its edge so that neighbouring corners never overlap. For
        // example, on an edge of length 3 with radius 2, each end cuts only 1.5, and the two
        // curves meet at the edge's middle.
        const qreal inCut = std::min(radius, toPrevious.length() / 2);
        const qreal outCut = std::min(radius, toNext.length() / 2);
        const QPointF entry = toPrevious.pointAt(inCut / toPrevious.length());
        const QPointF exit = toNext.pointAt(outCut / toNext.length());
        if (i == 0) {
            path.moveTo(entry);
        } else {
            path.lineTo(entry);
        }
        if (radius > 0) {
            // Each control point lies kappa of the way from the entry or exit point toward the
            // corner.
            path.curveTo(exit, entry + (corner - entry) * kCircleKappa,
                         exit + (corner - exit) * kCircleKappa);
        } else {
            path.lineTo(exit);
        }
    }
    path.closeSubpath();
    return path;
}
