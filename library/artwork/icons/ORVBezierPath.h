#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

/// A painter path that fills with the non-zero winding rule, with the outline helpers the
/// drawings share. Curves are written end point first, then the two control points in order.
/// Rectangles and circles run clockwise on the screen (y grows downward); a hole inside a
/// figure runs the other way round (`toReversed()`).
class ORVBezierPath : public QPainterPath {
public:
    ORVBezierPath();
    /// Any painter path converts, keeping its fill rule.
    ORVBezierPath(const QPainterPath& path);

    /// A cubic curve from the current point to `end`.
    void curveTo(const QPointF& end, const QPointF& control1, const QPointF& control2);

    /// An arc of the circle around `centre` from `startDegrees` to `endDegrees` (0 at the right,
    /// growing clockwise on the screen), running clockwise or counterclockwise; joined to the
    /// current point by a line, or starting a figure when there is none.
    void arcTo(const QPointF& centre, qreal radius, qreal startDegrees, qreal endDegrees, bool clockwise);

    /// The same outline with every sub-path running the other way round.
    ORVBezierPath toReversed() const;

    /// A rectangle with circular corners of `radius`, each corner one cubic curve.
    static ORVBezierPath roundedRect(const QRectF& rect, qreal radius);
    /// A circle as four quarter-circle curves, starting at its top.
    static ORVBezierPath circle(const QPointF& centre, qreal radius);
    /// A closed polygon through `points` in order.
    static ORVBezierPath polygon(const QList<QPointF>& points);
    /// A closed polygon through `points` whose corners are rounded: each corner is cut back by
    /// its radius along both edges (at most half of each edge) and joined by a curve. The radii
    /// apply to the corners in order and repeat when there are fewer of them than corners.
    static ORVBezierPath roundedPolygon(const QList<QPointF>& points, const QList<qreal>& radii);
};
