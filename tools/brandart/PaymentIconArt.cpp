/*
 * Draws the 35 x 20 point payment-method pictures. Each public function takes a transparent
 * canvas, fills the rounded face and draws its contents on top. `forDarkBackground` swaps the two
 * colours: on light grounds the face carries the brand or fixed colour and the marks are white, on
 * dark grounds the face is white and the marks take the colour. Because the canvas carries the
 * scale as its device pixel ratio, every coordinate here is in points.
 */
#include "PaymentIconArt.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace {

// Face colour of the pay-in-car picture, and its car colour on dark grounds.
const QColor kCarGreen(0x2e, 0x8b, 0x57);
// Face colour of the invoice picture, and its sheet colour on dark grounds.
const QColor kInvoiceSlate(0x4a, 0x55, 0x68);
// Corner radius of the face, in points.
constexpr qreal kCorner = 3;

// Pixel size is the point size times the scale, rounded: 70 x 40 at 2, 105 x 60 at 3. Setting the
// device pixel ratio makes a QPainter on this image work in points, so callers never scale by
// hand.
QImage canvas(qreal scale) {
    QImage image(qRound(PaymentIconArt::kWidth * scale), qRound(PaymentIconArt::kHeight * scale),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    return image;
}

// Inset by half a point on every side, from 0.5 to 34.5 across and 0.5 to 19.5 down, so the
// antialiased rim of the rounded edge stays inside the canvas.
QPainterPath face() {
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, PaymentIconArt::kWidth - 1, PaymentIconArt::kHeight - 1), kCorner,
                        kCorner);
    return path;
}

/// The largest bold type of `family` up to `points` in which `text` fits `width`.
QFont fitted(const QString& family, const QString& text, qreal points, qreal width, QPaintDevice* device) {
    QFont font(family);
    font.setWeight(QFont::Black);
    for (qreal size = points; size > 2; size -= 0.25) {
        font.setPointSizeF(size);
        if (QFontMetricsF(font, device).horizontalAdvance(text) <= width) {
            break;
        }
    }
    return font;
}

/// A side view of a small car, 17 x 9 points, with its top-left at `origin`.
void drawCar(QPainter& painter, QPointF origin, const QColor& body, const QColor& details) {
    QPainterPath car;
    car.moveTo(origin + QPointF(0.5, 6.5));
    car.lineTo(origin + QPointF(1.5, 3.5));
    car.lineTo(origin + QPointF(5, 3));
    car.lineTo(origin + QPointF(7.5, 0.5));
    car.lineTo(origin + QPointF(12.5, 0.5));
    car.lineTo(origin + QPointF(15, 3));
    car.lineTo(origin + QPointF(16.5, 3.8));
    car.lineTo(origin + QPointF(16.5, 6.5));
    car.closeSubpath();
    painter.fillPath(car, body);
    QPainterPath windows;
    windows.moveTo(origin + QPointF(6.3, 3));
    windows.lineTo(origin + QPointF(8, 1.4));
    windows.lineTo(origin + QPointF(12, 1.4));
    windows.lineTo(origin + QPointF(13.6, 3));
    windows.closeSubpath();
    painter.fillPath(windows, details);
    for (qreal x : {4.0, 13.0}) {
        painter.setBrush(body);
        painter.setPen(QPen(details, 0.8));
        painter.drawEllipse(origin + QPointF(x, 6.8), 1.9, 1.9);
    }
}

/// A sheet of paper with a folded corner and three written lines, 10 x 13 points, with its
/// top-left at `origin`.
void drawSheet(QPainter& painter, QPointF origin, const QColor& paper, const QColor& ink) {
    constexpr qreal kWidth = 10;
    constexpr qreal kHeight = 13;
    constexpr qreal kFold = 3;
    QPainterPath sheet;
    sheet.moveTo(origin);
    sheet.lineTo(origin + QPointF(kWidth - kFold, 0));
    sheet.lineTo(origin + QPointF(kWidth, kFold));
    sheet.lineTo(origin + QPointF(kWidth, kHeight));
    sheet.lineTo(origin + QPointF(0, kHeight));
    sheet.closeSubpath();
    painter.fillPath(sheet, paper);
    QPainterPath fold;
    fold.moveTo(origin + QPointF(kWidth - kFold, 0));
    fold.lineTo(origin + QPointF(kWidth - kFold, kFold));
    fold.lineTo(origin + QPointF(kWidth, kFold));
    fold.closeSubpath();
    painter.fillPath(fold, ink.lighter(160));
    for (const auto& [y, length] : {std::pair{5.0, 6.0}, std::pair{7.5, 6.0}, std::pair{10.0, 4.0}}) {
        painter.fillRect(QRectF(origin + QPointF(2, y), QSizeF(length, 1)), ink);
    }
}

} // namespace

// On light grounds the face takes `colour`, the chip is `colour` lightened to 150 percent and the
// name is white. On dark grounds the face is white, the chip is lightened to 170 percent and the
// name takes `colour`. The name is fitted from 7 points into kWidth - 7 = 28 points and
// right-aligned in a box from 3.5 to 31.5 across and 8.5 to 19 down.
QImage PaymentIconArt::brandFace(const QString& name, const QColor& colour, bool forDarkBackground,
                                 const QString& fontFamily, qreal scale) {
    QImage image = canvas(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillPath(face(), forDarkBackground ? QColor(Qt::white) : colour);
    // A chip, then the name along the lower edge.
    painter.fillRect(QRectF(4, 4, 6, 4.5), forDarkBackground ? colour.lighter(170) : colour.lighter(150));
    painter.setPen(forDarkBackground ? colour : QColor(Qt::white));
    painter.setFont(fitted(fontFamily, name, 7, kWidth - 7, &image));
    painter.drawText(QRectF(3.5, 8.5, kWidth - 7, kHeight - 9.5), Qt::AlignRight | Qt::AlignVCenter, name);
    return image;
}

// The 17 x 9 car drawn at (9, 5.5) spans 9 to 26 across and 5.5 to 14.5 down, which centres it on
// the 35 x 20 face.
QImage PaymentIconArt::payInCar(bool forDarkBackground, qreal scale) {
    QImage image = canvas(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(face(), forDarkBackground ? QColor(Qt::white) : kCarGreen);
    drawCar(painter, QPointF(9, 5.5), forDarkBackground ? kCarGreen : QColor(Qt::white),
            forDarkBackground ? QColor(Qt::white) : kCarGreen);
    return image;
}

// The 10 x 13 sheet drawn at (12.5, 3.5) is centred: (35 - 10) / 2 = 12.5 and (20 - 13) / 2 = 3.5.
QImage PaymentIconArt::invoice(bool forDarkBackground, qreal scale) {
    QImage image = canvas(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(face(), forDarkBackground ? QColor(Qt::white) : kInvoiceSlate);
    drawSheet(painter, QPointF(12.5, 3.5), forDarkBackground ? kInvoiceSlate : QColor(Qt::white),
              forDarkBackground ? QColor(Qt::white) : kInvoiceSlate);
    return image;
}
