/*
 * Draws the map picker's two pin pictures into transparent premultiplied images of kPoints times
 * scale pixels, with drawing coordinates in points. Each public method hands canvas a lambda that
 * paints a flattened shadow at kTip, then a body joining the head to the tip in the accent colour,
 * then a shaded round head with a white dot. Drawing the head last lets its gradient cover the
 * round end of the body.
 */
#include "MapPinArt.h"

#include "BrandColours.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace {

constexpr qreal kHeadRadius = 12;
constexpr qreal kDotRadius = 4.5;

// Scaling the painter after sizing the image lets the draw code work in points: scale 2 gives a 64
// by 104 pixel image for the 32 by 52 point pin.
QImage canvas(qreal scale, const std::function<void(QPainter&)>& draw) {
    const QSize pixels = (MapPinArt::kPoints * scale).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    draw(painter);
    painter.end();
    return image;
}

/// The soft shadow the pin casts on the map around its tip; `spread` grows it as the head rises.
void shadow(QPainter& painter, qreal spread) {
    QRadialGradient gradient(MapPinArt::kTip, 5 * spread);
    gradient.setColorAt(0, QColor(0, 0, 0, 90));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    painter.save();
    // Scaling about the tip rather than the origin squashes the disc to 0.4 of its height while
    // keeping it centred on the tip; with spread 1 the shadow is 10 points wide and 4 high.
    painter.translate(MapPinArt::kTip);
    painter.scale(1, 0.4);
    painter.translate(-MapPinArt::kTip);
    painter.setBrush(gradient);
    painter.drawEllipse(MapPinArt::kTip, 5 * spread, 5 * spread);
    painter.restore();
}

/// A round head at `centre` whose sides run straight down to `tip`.
QPainterPath drop(const QPointF& centre, const QPointF& tip) {
    QPainterPath head;
    head.addEllipse(centre, kHeadRadius, kHeadRadius);
    const QPointF toTip = tip - centre;
    const qreal distance = std::hypot(toTip.x(), toTip.y());
    const qreal towards = std::atan2(toTip.y(), toTip.x());
    // The angle at the centre between the line to the tip and each tangent point, so the sides
    // meet the circle without a kink; for the resting pin, acos of 12 over 30 is about 66 degrees.
    // The tip must lie at least kHeadRadius from the centre for acos to have a value.
    const qreal spread = std::acos(kHeadRadius / distance);
    QPainterPath sides;
    sides.moveTo(tip);
    for (const qreal angle : {towards + spread, towards - spread}) {
        sides.lineTo(centre + QPointF(std::cos(angle), std::sin(angle)) * kHeadRadius);
    }
    sides.closeSubpath();
    return head.united(sides);
}

void head(QPainter& painter, const QPointF& centre, const QColor& colour) {
    QLinearGradient shade(centre - QPointF(0, kHeadRadius), centre + QPointF(0, kHeadRadius));
    shade.setColorAt(0, colour.lighter(118));
    shade.setColorAt(1, colour);
    painter.setBrush(shade);
    painter.drawEllipse(centre, kHeadRadius, kHeadRadius);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, kDotRadius, kDotRadius);
}

} // namespace

QImage MapPinArt::resting(qreal scale) {
    return canvas(scale, [](QPainter& painter) {
        shadow(painter, 1);
        const QPointF centre(kTip.x(), kTip.y() - 30);
        painter.setBrush(BrandColours::accent());
        painter.drawPath(drop(centre, kTip));
        head(painter, centre, BrandColours::accent());
    });
}

QImage MapPinArt::active(qreal scale) {
    return canvas(scale, [](QPainter& painter) {
        shadow(painter, 1.6);
        const QPointF centre(kTip.x(), kTip.y() - 35);
        painter.setBrush(BrandColours::accent());
        painter.drawRoundedRect(QRectF(kTip.x() - 1.2, centre.y(), 2.4, kTip.y() - centre.y()), 1.2, 1.2);
        head(painter, centre, BrandColours::primary());
    });
}
