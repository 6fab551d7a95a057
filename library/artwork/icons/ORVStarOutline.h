#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

/// The outline of a five-pointed star as one figure with a hole, the way the favourite stars
/// draw it: its tips and inner corners are listed apart, and are interleaved here.
class ORVStarOutline {
public:
    ORVStarOutline() = delete;

    struct Star {
        QList<QPointF> tips;         // five, clockwise on the screen from the top
        QList<QPointF> innerCorners; // five, the first between the first two tips
    };

    /// The outer star, clockwise on the screen, with the inner star as a hole running the
    /// other way round.
    static QPainterPath outline(const Star& outer, const Star& inner);
};
