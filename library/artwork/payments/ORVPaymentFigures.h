#pragma once

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/payments/ORVLettering.h"

#include <QColor>
#include <QGradientStops>
#include <QList>
#include <QRectF>

/// Geometry the payment logos and card pictures share. Letters and composed figures are drawn in
/// their own upright frame, turned by the tilt of what carries them and fitted into their box.
namespace ORVPaymentFigures {

/// An opaque or translucent colour from red, green, blue and alpha fractions.
QColor rgba(qreal red, qreal green, qreal blue, qreal alpha = 1);

/// The box (left, top)–(right, bottom) as a rectangle.
QRectF box(qreal left, qreal top, qreal right, qreal bottom);

/// `outline` turned by `degrees` (clockwise on the screen for a positive angle) and then
/// stretched and moved so that its bounds are exactly `target`.
ORVBezierPath fitted(const QPainterPath& outline, qreal degrees, const QRectF& target);

/// A letter of `face`, turned and fitted into `target`.
ORVBezierPath letter(ORVLettering::Face face, char letter, qreal degrees, const QRectF& target);

/// A composed figure, turned and fitted into `target`.
ORVBezierPath figure(ORVLettering::Figure figure, qreal degrees, const QRectF& target);

/// The union of two outlines as one non-zero path.
ORVBezierPath united(const QPainterPath& first, const QPainterPath& second);

/// A rectangle whose corners are quarter ellipses `radiusX` wide and `radiusY` high, each one
/// cubic curve, running clockwise on the screen from the end of its upper-left corner.
ORVBezierPath ovalCornerRect(const QRectF& rect, qreal radiusX, qreal radiusY);

/// The outline of a card: a start point, then four times a corner (a cubic curve to its end
/// through two control points) and a straight edge; the last edge returns to the start.
struct CardOutline {
    struct Side {
        QPointF cornerEnd;
        QPointF control1;
        QPointF control2;
        QPointF edgeEnd;
    };
    QPointF start;
    Side sides[4];

    ORVBezierPath path() const;
    /// The middle of the card.
    QPointF centre() const;
    /// The outline drawn toward the middle so that its long edges lie `inset` units in
    /// (negative: out).
    CardOutline inset(qreal inset) const;
    /// A ring along the card's edge, two figures running opposite ways: the outline `outer`
    /// units in and, running back, `inner` units in.
    ORVBezierPath ring(qreal outer, qreal inner) const;
    /// A sliver along straight edge `edge` (0 to 3, the edge after corner `edge`) and round the
    /// corners at both its ends, between `near` and `far` units inside the outline.
    ORVBezierPath edgeSliver(int edge, qreal near, qreal far) const;
};

} // namespace ORVPaymentFigures
