/*
 * Draws three small grey row icons on a transparent ground. Each function takes a canvas of its
 * point size times the scale, scales the painter into points itself, because this canvas sets no
 * device pixel ratio, and fills one combined path in a single colour. Combining the parts with
 * united or subtracted before filling paints their overlaps once, so no antialiased seams show
 * where the parts meet.
 */
#include "RowIconArt.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Same grey as StatusArt's waiting disc.
const QColor kInk(0x8E, 0x8F, 0x8A);

// toSize rounds to whole pixels: 20 points at scale 3 give 60 pixels, and 12 x 15 gives 36 x 45.
QImage canvas(QSizeF points, qreal scale) {
    QImage image((points * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

// Drawn in a 20-unit square: the fuselage from the lower left to the upper right, swept wings
// across its middle and a small tail.
QImage RowIconArt::plane(qreal scale) {
    QImage image = canvas({20, 20}, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The plane is drawn upright about the centre, nose up at -9. Turning it 45 degrees clockwise
    // (y grows downwards) points the nose to the upper right.
    painter.translate(10, 10);
    painter.rotate(45);
    QPainterPath body;
    body.addRoundedRect(QRectF(-1.6, -9, 3.2, 17), 1.6, 1.6);
    QPainterPath wings;
    wings.moveTo(-1.4, -2.2);
    wings.lineTo(-8.5, 2.2);
    wings.lineTo(-8.5, 3.6);
    wings.lineTo(-1.4, 1.8);
    wings.lineTo(1.4, 1.8);
    wings.lineTo(8.5, 3.6);
    wings.lineTo(8.5, 2.2);
    wings.lineTo(1.4, -2.2);
    wings.closeSubpath();
    QPainterPath tail;
    tail.moveTo(-1.2, 5.2);
    tail.lineTo(-4.2, 7.8);
    tail.lineTo(-4.2, 8.8);
    tail.lineTo(0, 7.6);
    tail.lineTo(4.2, 8.8);
    tail.lineTo(4.2, 7.8);
    tail.lineTo(1.2, 5.2);
    tail.closeSubpath();
    // The wings and tail overlap the fuselage, so uniting them gives one outline with no
    // double-painted overlaps.
    painter.fillPath(body.united(wings).united(tail), kInk);
    return image;
}

// A pencil at 45 degrees: its body, a gap, the sharpened tip and an eraser cap.
QImage RowIconArt::pen(qreal scale) {
    QImage image = canvas({20, 20}, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(10, 10);
    // The cap ends at -7.3 and the body starts at -6.5, leaving a 0.8-point gap. The body ends at
    // 4.5 and the tip starts at 5.4. After the turn, the tip points to the lower left.
    painter.rotate(45);
    QPainterPath body;
    body.addRect(QRectF(-2.2, -6.5, 4.4, 11));
    QPainterPath cap;
    cap.addRoundedRect(QRectF(-2.2, -9.5, 4.4, 2.2), 0.8, 0.8);
    QPainterPath tip;
    tip.moveTo(-2.2, 5.4);
    tip.lineTo(2.2, 5.4);
    tip.lineTo(0, 9.6);
    tip.closeSubpath();
    painter.fillPath(body.united(cap).united(tip), kInk);
    return image;
}

// A shackle over a rounded body with a keyhole.
QImage RowIconArt::padlock(qreal scale) {
    QImage image = canvas({12, 15}, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The shackle is stroked 1.6 points wide rather than filled.
    QPen shackle(kInk, 1.6);
    painter.setPen(shackle);
    painter.setBrush(Qt::NoBrush);
    QPainterPath arch;
    arch.moveTo(3, 7);
    arch.lineTo(3, 4.5);
    // The arc's rectangle has its centre at (6, 4.5), so the arc starts at 180 degrees exactly at
    // the current point (3, 4.5), with no connecting line. The negative sweep runs over the top,
    // at y 1, and down to (9, 4.5).
    arch.arcTo(QRectF(3, 1, 6, 7), 180, -180);
    arch.lineTo(9, 7);
    painter.drawPath(arch);
    painter.setPen(Qt::NoPen);
    QPainterPath bodyPath;
    // The body starts at 6.5, so it covers the shackle's stroked ends at 7.
    bodyPath.addRoundedRect(QRectF(0.5, 6.5, 11, 8), 1.5, 1.5);
    QPainterPath keyhole;
    keyhole.addEllipse(QPointF(6, 9.7), 1.2, 1.2);
    keyhole.addRect(QRectF(5.4, 10, 1.2, 2.6));
    // Subtracting the keyhole, a round hole over a slot, lets the ground show through instead of
    // painting it in a second colour.
    painter.fillPath(bodyPath.subtracted(keyhole), kInk);
    return image;
}
