/*
 * Draws the two 44-point status pictures. disc makes a square transparent image, scales the
 * painter into points, fills the full-size disc in the given colour and then hands the painter to
 * the callback. The callback starts with no pen and the disc colour as its brush. The painter is
 * ended before the image is returned, so all painting is finished.
 */
#include "StatusArt.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

const QColor kAmber(0xFF, 0xB4, 0x35);
const QColor kGrey(142, 143, 138);

/// A transparent square picture with a painter in point units and a filled disc.
QImage disc(qreal scale, const QColor& colour, const std::function<void(QPainter&)>& drawInside) {
    // For example, 44 points give 88 pixels at 2 and 132 at 3.
    const int pixels = qRound(StatusArt::kPoints * scale);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0, 0, StatusArt::kPoints, StatusArt::kPoints));
    drawInside(painter);
    painter.end();
    return image;
}

} // namespace

QImage StatusArt::onTheWay(qreal scale) {
    return disc(scale, kAmber, [](QPainter& painter) {
        painter.setBrush(Qt::white);
        // Body and cabin of a car seen from the side, with two wheels.
        QPainterPath car;
        car.addRoundedRect(QRectF(9, 20, 26, 8), 2.5, 2.5);
        QPainterPath cabin;
        cabin.moveTo(14, 20.5);
        cabin.lineTo(17.5, 14);
        cabin.lineTo(27, 14);
        cabin.lineTo(31, 20.5);
        cabin.closeSubpath();
        // The pen is still off from disc, so the car is a fill with no outline.
        painter.drawPath(car.united(cabin));
        // The windows are painted over in the disc's amber rather than cut from the white car.
        painter.setBrush(kAmber);
        painter.drawRoundedRect(QRectF(18.5, 15.8, 3.6, 3.8), 0.8, 0.8);
        painter.drawRoundedRect(QRectF(23.2, 15.8, 4.2, 3.8), 0.8, 0.8);
        // Each wheel is an amber ring around a white hub. The wheels are centred at 28.5, below
        // the body's lower edge at 28, so the rings cut an amber gap into the body around each
        // wheel.
        for (qreal x : {15.0, 29.0}) {
            painter.setBrush(kAmber);
            painter.drawEllipse(QPointF(x, 28.5), 3.6, 3.6);
            painter.setBrush(Qt::white);
            painter.drawEllipse(QPointF(x, 28.5), 2.4, 2.4);
        }
    });
}

QImage StatusArt::waiting(qreal scale) {
    return disc(scale, kGrey, [](QPainter& painter) {
        painter.setBrush(Qt::NoBrush);
        // There is no brush, so the clock face is only a white ring and the grey shows inside it.
        // Round caps soften the ends of the hands.
        painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawEllipse(QPointF(22, 22), 12, 12);
        // Both hands start at the disc's centre (22, 22). The minute hand runs 7.5 points straight
        // up. The hour hand runs to (27.5, 25), about 6.3 points long.
        painter.drawLine(QPointF(22, 22), QPointF(22, 14.5));
        painter.drawLine(QPointF(22, 22), QPointF(27.5, 25));
    });
}
