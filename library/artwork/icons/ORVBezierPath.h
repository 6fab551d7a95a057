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

    /// Fills with the even-odd rule instead of the non-zero winding rule (only where a drawing
    /// asks for it).
    void setUsesEvenOddFillRule(bool evenOdd);

    /// A rectangle with circular corners of `radius`, each corner one cubic curve.
    static ORVBezierPath roundedRect(const QRectF& rect, qreal radius);
    /// A circle as four quarter-circle curves, starting at its top.
    static ORVBezierPath circle(const QPointF& centre, qreal radius);
    /// An ellipse inscribed in `rect`, clockwise on the screen from its top.
    static ORVBezierPath oval(const QRectF& rect);
    /// The ring between two circles about `centre`: the outer one clockwise, the inner one the
    /// other way round, so the inside stays empty under either fill rule.
    static ORVBezierPath ring(const QPointF& centre, qreal outerRadius, qreal innerRadius);
    /// The area a round pen of diameter `width` covers along `centreLine`: round ends and round
    /// joins. Its figures never cross; it fills by the even-odd rule, so a figure added inside it
    /// is a hole, and it combines with other shapes by the path operations (united, subtracted).
    static ORVBezierPath roundStroke(const QPainterPath& centreLine, qreal width);
    /// An open line through `points` in order, the centre line of a stroke (`roundStroke`).
    static QPainterPath polyline(const QList<QPointF>& points);
    /// A closed polygon through `points` in order.
    static ORVBezierPath polygon(const QList<QPointF>& points);
    /// A closed polygon through `points` whose corners are rounded: each corner is cut back by
    /// its radius along both edges (at most half of each edge) and joined by a curve. The radii
    /// apply to the corners in order and repeat when there are fewer of them than corners.
    static ORVBezierPath roundedPolygon(const QList<QPointF>& points, const QList<qreal>& radii);
};
