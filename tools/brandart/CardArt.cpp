/*
 * Paints small card pictures into transparent images sized CardArt::kWidth by kHeight points at a
 * given scale. Each picture starts from canvas() and a rounded face on cardRect(). brandFace fills
 * the face with a colour and writes a name, placeholder either fills it grey or outlines it, and
 * codeHint adds a white box with sample digits. Text is shrunk with fitted() until it fits its
 * box.
 */
#include "CardArt.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kGrey(0xc4, 0xca, 0xd1);
const QColor kDarkGrey(0x6f, 0x78, 0x83);

// Pixel size is rounded, so 32 x 20 at scale 2 gives 64 x 40. The device pixel ratio lets the
// painter keep working in points.
QImage canvas(qreal scale) {
    QImage image(qRound(CardArt::kWidth * scale), qRound(CardArt::kHeight * scale),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    return image;
}

QRectF cardRect() {
    // Edges at half a point keep a one-point pen's stroke inside the image: a stroke on x 0.5
    // covers 0 to 1.
    return QRectF(0.5, 0.5, CardArt::kWidth - 1, CardArt::kHeight - 1);
}

/// The largest plain type of `family` up to `points` in which `text` fits `width`.
QFont fitted(const QString& family, const QString& text, qreal points, qreal width, QPaintDevice* device) {
    QFont font(family);
    font.setWeight(QFont::Bold);
    // Steps down by a quarter point and keeps the first size that fits. If none above 2 fits, the
    // last size tried stays (2.25 when starting from 6).
    for (qreal size = points; size > 2; size -= 0.25) {
        font.setPointSizeF(size);
        // Measured on the target device, so the image's resolution is taken into account.
        if (QFontMetricsF(font, device).horizontalAdvance(text) <= width) {
            break;
        }
    }
    return font;
}

} // namespace

QImage CardArt::brandFace(const QString& name, const QColor& colour, const QString& fontFamily, qreal scale) {
    QImage image = canvas(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath face;
    face.addRoundedRect(cardRect(), 2.5, 2.5);
    painter.fillPath(face, colour);
    painter.setPen(Qt::white);
    // The fitting width of 26 matches the text box, which starts 3 points in.
    painter.setFont(fitted(fontFamily, name, 6, kWidth - 6, &image));
    painter.drawText(QRectF(3, 8, kWidth - 6, kHeight - 10), Qt::AlignLeft | Qt::AlignVCenter, name);
    return image;
}

QImage CardArt::placeholder(bool outlined, qreal scale) {
    QImage image = canvas(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath face;
    face.addRoundedRect(cardRect(), 2.5, 2.5);
    // The outlined form draws a dark grey outline and stripe; the filled form uses a grey face
    // with white marks.
    if (outlined) {
        painter.setPen(QPen(kDarkGrey, 1));
        painter.drawPath(face);
        painter.fillRect(QRectF(4, 12, 14, 2), kDarkGrey);
    } else {
        painter.fillPath(face, kGrey);
        painter.fillRect(QRectF(4, 12, 14, 2), Qt::white);
    }
    painter.fillRect(QRectF(4, 5, 6, 4), outlined ? kDarkGrey : QColor(Qt::white));
    return image;
}

QImage CardArt::codeHint(bool onFront, const QString& fontFamily, qreal scale) {
    QImage image = canvas(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath face;
    face.addRoundedRect(cardRect(), 2.5, 2.5);
    painter.fillPath(face, kGrey);
    QRectF box;
    QString digits;
    // The front view shows a four-digit box on the face. The back view adds a dark band and a
    // white strip, with a narrower three-digit box.
    if (onFront) {
        box = QRectF(18, 5, 11, 6);
        digits = QStringLiteral("1234");
        painter.fillRect(QRectF(4, 13, 14, 2), Qt::white);
    } else {
        painter.fillRect(QRectF(0.5, 3, kWidth - 1, 4), kDarkGrey);
        painter.fillRect(QRectF(3, 10, 15, 4), Qt::white);
        box = QRectF(19, 9, 10, 6);
        digits = QStringLiteral("123");
    }
    painter.setPen(QPen(kDarkGrey, 0.75));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 1, 1);
    painter.setPen(kDarkGrey);
    // Digits start at 4 points and shrink until they fit one point inside the box.
    painter.setFont(fitted(fontFamily, digits, 4, box.width() - 1, &image));
    painter.drawText(box, Qt::AlignCenter, digits);
    return image;
}
