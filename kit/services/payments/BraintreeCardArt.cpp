/*
 * Paints card images at a pixel density that keeps their logical size exact. `image` takes a
 * kind's face colour and name from the card-type table; one kind is drawn as an outlined white
 * face, and kinds not found get a grey placeholder. `codeHint` draws a grey card front or back
 * with a tinted box. All drawing is in logical units on a transparent canvas scaled by `scaleFor`.
 */
#include "kit/services/payments/BraintreeCardArt.h"

#include "kit/services/payments/BraintreeCardTypes.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kit {

namespace {

// Colours for kinds with no table entry and for the code hint.
const QColor kGenericFace(0xd9, 0xdd, 0xe2);
const QColor kGenericDetail(0x9a, 0xa2, 0xac);

/// The smallest scale from 2 to 10 at which both sides are whole pixels (10 at most).
qreal scaleFor(const QSizeF& size) {
    // For 87.5 by 55 the scale is 2 (175 by 110 pixels). For 33.3 by 21 no scale from 2 to 9 gives
    // whole pixels, so the fallback 10 is used.
    for (int scale = 2; scale < 10; ++scale) {
        const qreal width = size.width() * scale;
        const qreal height = size.height() * scale;
        if (std::abs(width - std::round(width)) < 1e-6 && std::abs(height - std::round(height)) < 1e-6) {
            return scale;
        }
    }
    return 10;
}

QImage canvas(const QSizeF& size) {
    const qreal scale = scaleFor(size);
    // Negative sizes are clamped to zero; the device pixel ratio lets callers paint in logical
    // units.
    QImage image(QSize(static_cast<int>(std::round(std::max<qreal>(size.width(), 0) * scale)),
                       static_cast<int>(std::round(std::max<qreal>(size.height(), 0) * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

/// The card's outline inside `size`, with rounded corners.
QPainterPath face(const QSizeF& size) {
    QPainterPath path;
    const QRectF bounds(QPointF(0, 0), size);
    const qreal radius = size.height() * 0.1;
    // Inset by half a unit on each side. The corner radius is a tenth of the height, so 5.5 for a
    // height of 55.
    path.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    return path;
}

void drawName(QPainter& painter, const QSizeF& size, const QString& name, const QColor& colour) {
    QFont font(QStringLiteral("Lato"));
    // Text is 24% of the card height and at least one pixel. It is elided with an ellipsis to fit
    // 84% of the width in the lower part of the card.
    font.setPixelSize(std::max(1, static_cast<int>(size.height() * 0.24)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    const QRectF area(size.width() * 0.08, size.height() * 0.52, size.width() * 0.84, size.height() * 0.4);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(name, Qt::ElideRight, static_cast<int>(area.width())));
}

void drawGeneric(QPainter& painter, const QSizeF& size) {
    painter.fillPath(face(size), kGenericFace);
    painter.fillRect(QRectF(0, size.height() * 0.2, size.width(), size.height() * 0.16), kGenericDetail);
    painter.fillRect(
        QRectF(size.width() * 0.1, size.height() * 0.6, size.width() * 0.5, size.height() * 0.08),
        kGenericDetail);
}

} // namespace

QColor BraintreeCardArt::faceColour(unsigned kind) {
    // Unlisted kinds get the generic face, and two of the kinds share one colour.
    switch (kind) {
    case BraintreeCardTypes::AmericanExpress:
        return QColor(0x2f, 0x6f, 0xb5);
    case BraintreeCardTypes::DinersClub:
        return QColor(0x3a, 0x5f, 0x8f);
    case BraintreeCardTypes::Discover:
        return QColor(0xe0, 0x7a, 0x22);
    case BraintreeCardTypes::MasterCard:
        return QColor(0x3b, 0x3b, 0x45);
    case BraintreeCardTypes::Visa:
        return QColor(0x22, 0x35, 0x8a);
    case BraintreeCardTypes::JCB:
        return QColor(0x1d, 0x7a, 0x4f);
    case BraintreeCardTypes::Laser:
        return QColor(0x5b, 0x3f, 0x8c);
    case BraintreeCardTypes::Maestro:
    case BraintreeCardTypes::UKMaestro:
        return QColor(0x2a, 0x55, 0x7a);
    case BraintreeCardTypes::UnionPay:
        return QColor(0xb0, 0x2a, 0x30);
    case BraintreeCardTypes::Solo:
        return QColor(0x6b, 0x2a, 0x5e);
    case BraintreeCardTypes::Switch:
        return QColor(0x1f, 0x6a, 0x7a);
    case BraintreeCardTypes::PayPal:
        return QColor(0x1b, 0x4f, 0x9c);
    default:
        return kGenericFace;
    }
}

QImage BraintreeCardArt::image(unsigned kind, const QSizeF& size) {
    QImage image = canvas(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // This kind has no filled face; it is drawn white with an outline and its name in its own
    // colour.
    if (kind == BraintreeCardTypes::PayPal) {
        painter.fillPath(face(size), Qt::white);
        painter.setPen(QPen(faceColour(kind), std::max<qreal>(size.height() * 0.04, 0.5)));
        painter.drawPath(face(size));
        drawName(painter, size, QStringLiteral("PayPal"), faceColour(kind));
        return image;
    }
    const CardKind* type = nullptr;
    // The loop does not stop at a match, so with duplicate kinds the last entry's name is used.
    for (const CardKind& known : BraintreeCardTypes::table().kinds()) {
        if (known.kind == kind) {
            type = &known;
        }
    }
    // A kind neither handled above nor found in the table gets the placeholder, with no name.
    if (!type) {
        drawGeneric(painter, size);
        return image;
    }
    painter.fillPath(face(size), faceColour(kind));
    drawName(painter, size, type->name, Qt::white);
    return image;
}

QImage BraintreeCardArt::codeHint(bool onFront, const QSizeF& size, const QColor& tint) {
    QImage image = canvas(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(face(size), kGenericFace);
    QRectF box;
    // On the front, the box sits right of centre with a bar below it. On the back, a dark band
    // runs near the top and a white panel sits below it, with the box to its right.
    if (onFront) {
        box = QRectF(size.width() * 0.66, size.height() * 0.4, size.width() * 0.24, size.height() * 0.2);
        painter.fillRect(
            QRectF(size.width() * 0.1, size.height() * 0.7, size.width() * 0.5, size.height() * 0.08),
            kGenericDetail);
    } else {
        painter.fillRect(QRectF(0, size.height() * 0.15, size.width(), size.height() * 0.2),
                         kGenericDetail.darker(160));
        painter.fillRect(
            QRectF(size.width() * 0.08, size.height() * 0.48, size.width() * 0.56, size.height() * 0.18),
            Qt::white);
        box = QRectF(size.width() * 0.68, size.height() * 0.46, size.width() * 0.24, size.height() * 0.22);
    }
    // The box is only stroked, with a pen 5% of the height wide and at least half a unit, so the
    // card shows through.
    painter.setPen(QPen(tint, std::max<qreal>(size.height() * 0.05, 0.5)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, box.height() * 0.2, box.height() * 0.2);
    return image;
}

} // namespace kit
