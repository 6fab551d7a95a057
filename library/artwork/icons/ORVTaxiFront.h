#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

/// The front of a taxi with a sign on its roof, the one design the booking animation, the car
/// marker of the order map and the car-search picture share, fitted to a box.
///
/// As line art it is six fills: the body (the silhouette with its roof sign, side mirrors and
/// wheel stubs, less the sign's window, the windscreen, the front face and the insides of the
/// wheels, leaving walls of the given thickness), the bumper line, two grille bars and two
/// headlight rings. Solid, it is one even-odd path: the silhouette with the windscreen and the
/// two headlights as holes.
class ORVTaxiFront {
public:
    ORVTaxiFront() = delete;

    /// The six fills of the line art, in drawing order, fitted to `box`, with walls of about
    /// `wallThickness` (in the box's units); the bumper, grille and headlights moved by
    /// `detailOffset` where a drawing sets them apart from the body's design.
    static QList<QPainterPath> outline(const QRectF& box, qreal wallThickness,
                                       const QPointF& detailOffset = {});
    /// The solid figure fitted to `box`.
    static QPainterPath solid(const QRectF& box);
};
