#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

/// The profile figure the menus share: a head and shoulders inside a ring 2 units thick, the
/// shoulders meeting the ring's inner circle. A design gives the right half of the person's
/// contour; the left half mirrors it about the head's centre line.
class ORVPersonInRing {
public:
    ORVPersonInRing() = delete;

    /// A cubic curve to `end` with its two control points.
    struct Curve {
        QPointF end;
        QPointF control1;
        QPointF control2;
    };

    /// Half of a contour: from where the shoulder meets the ring's inner circle to the head.
    struct HalfContour {
        QPointF start;
        QList<Curve> curves;
    };

    struct Design {
        QPointF centre;
        qreal outerRadius = 0; // the ring's; its inner circle is 2 units less
        QPointF headCentre;
        qreal headRadius = 0; // of the head's outer contour
        HalfContour outer;    // the person's outer contour, right half
        HalfContour inner;    // 2 units inside it, right half
    };

    /// Ring, person and the part of the disc below the shoulders as one solid shape.
    static QPainterPath solid(const Design& design);
    /// The ring and the person's outline; inside the person and below the shoulders is empty.
    static QPainterPath outline(const Design& design);
};
