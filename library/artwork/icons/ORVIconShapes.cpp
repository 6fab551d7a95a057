/*
 * Builds icon figures as paths. locationPin works out a pin from its head and tip, and handset
 * traces a fixed design and maps it onto the requested box.
 */
#include "artwork/icons/ORVIconShapes.h"

#include "artwork/icons/ORVBezierPath.h"

#include <QTransform>

namespace {

// The handset is designed in a 32x32 box.
const QRectF kHandsetDesign(0.5, 0.5, 31, 31);

} // namespace

QPainterPath ORVIconShapes::locationPin(const QPointF& headCentre, qreal radius, const QPointF& point) {
    const qreal drop = point.y() - headCentre.y();
    const qreal x = headCentre.x();
    ORVBezierPath pin;
    pin.moveTo(point);
    // Example for the left side: with head (10,10), radius 6 and tip (10,30), the drop is 20, the
    // controls are (8.2,24) and (4,19), and the curve ends at (4,10). The second control sits
    // straight below the end, so the side meets the head vertically.
    pin.curveTo({x - radius, headCentre.y()}, {x - 0.3 * radius, point.y() - 0.3 * drop},
                {x - radius, headCentre.y() + 0.45 * drop});
    pin.arcTo(headCentre, radius, 180, 360, true);
    pin.curveTo(point, {x + radius, headCentre.y() + 0.45 * drop},
                {x + 0.3 * radius, point.y() - 0.3 * drop});
    pin.closeSubpath();
    return pin;
}

QPainterPath ORVIconShapes::handset(const QRectF& box) {
    ORVBezierPath design;
    // Clockwise on the screen from the earpiece's flat pad.
    design.moveTo(0.5, 9.0);
    design.curveTo({9.0, 0.5}, {0.5, 6.0}, {6.0, 0.5});
    design.curveTo({13.2, 4.4}, {10.6, 0.5}, {12.3, 2.6});
    design.curveTo({11.8, 9.8}, {14.0, 6.2}, {13.4, 8.4});
    design.lineTo(10.4, 11.0);
    design.curveTo({21.0, 21.6}, {12.6, 15.6}, {16.4, 19.4});
    design.lineTo(22.2, 20.2);
    design.curveTo({27.6, 18.8}, {23.6, 18.6}, {25.8, 18.0});
    design.curveTo({31.5, 23.0}, {29.4, 19.7}, {31.5, 21.4});
    design.curveTo({23.0, 31.5}, {31.5, 26.0}, {26.0, 31.5});
    design.curveTo({0.5, 9.0}, {11.5, 31.5}, {0.5, 20.5});
    design.closeSubpath();
    // Maps the design's 31x31 bounds, starting at (0.5,0.5), onto box. For a box of (0,0,62,62)
    // the scale is 2, and (0.5,9) goes to (0,17).
    return QTransform()
        .translate(box.left(), box.top())
        .scale(box.width() / kHandsetDesign.width(), box.height() / kHandsetDesign.height())
        .translate(-kHandsetDesign.left(), -kHandsetDesign.top())
        .map(design);
}
