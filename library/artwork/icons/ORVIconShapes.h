#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

/// Freeform figures that several icons share.
class ORVIconShapes {
public:
    ORVIconShapes() = delete;

    /// A location pin, clockwise on the screen: a round head of `radius` about `headCentre`
    /// whose sides curve down to `point`, straight below the centre.
    static QPainterPath locationPin(const QPointF& headCentre, qreal radius, const QPointF& point);
    /// A telephone handset lying across `box`, its earpiece at the upper left and its mouthpiece
    /// at the lower right, its grip bowed towards the lower left; one closed figure filling the box.
    static QPainterPath handset(const QRectF& box);
};
