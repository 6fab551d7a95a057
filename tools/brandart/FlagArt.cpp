#include "FlagArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace {

/// A Nordic cross: the widths of the parts from the hoist (left) and from the top, in flag
/// units, and the colours of the field and of each cross from the outside in.
struct Cross {
    qreal unitsWide;
    qreal unitsHigh;
    qreal crossLeft;  // where the vertical arm begins
    qreal crossTop;   // where the horizontal arm begins
    qreal outerWidth; // width of the outer cross
    qreal innerInset; // how far the inner cross lies inside the outer one (0: none)
    QColor field;
    QColor outer;
    QColor inner;
};

void drawCross(QPainter& painter, const QRectF& area, const Cross& cross) {
    const qreal ux = area.width() / cross.unitsWide;
    const qreal uy = area.height() / cross.unitsHigh;
    painter.fillRect(area, cross.field);
    painter.fillRect(
        QRectF(area.left() + cross.crossLeft * ux, area.top(), cross.outerWidth * ux, area.height()),
        cross.outer);
    painter.fillRect(
        QRectF(area.left(), area.top() + cross.crossTop * uy, area.width(), cross.outerWidth * uy),
        cross.outer);
    if (cross.innerInset > 0) {
        const qreal innerWidth = cross.outerWidth - 2 * cross.innerInset;
        painter.fillRect(QRectF(area.left() + (cross.crossLeft + cross.innerInset) * ux, area.top(),
                                innerWidth * ux, area.height()),
                         cross.inner);
        painter.fillRect(QRectF(area.left(), area.top() + (cross.crossTop + cross.innerInset) * uy,
                                area.width(), innerWidth * uy),
                         cross.inner);
    }
}

void drawStripes(QPainter& painter, const QRectF& area, const QList<QColor>& stripes) {
    const qreal height = area.height() / stripes.size();
    for (int stripe = 0; stripe < stripes.size(); ++stripe) {
        painter.fillRect(QRectF(area.left(), area.top() + stripe * height, area.width(), height + 0.5),
                         stripes[stripe]);
    }
}

} // namespace

QStringList FlagArt::names() {
    return {QStringLiteral("flag_sv"), QStringLiteral("flag_nb"), QStringLiteral("flag_dk"),
            QStringLiteral("flag_fi"), QStringLiteral("flag_nl")};
}

QImage FlagArt::flag(const QString& name, qreal scale) {
    if (!names().contains(name)) {
        return {};
    }
    QImage image(QSize(qRound(kWidth * scale), qRound(kHeight * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, kWidth, kHeight);
    QPainterPath rounded;
    rounded.addRoundedRect(area, 2, 2);
    painter.setClipPath(rounded);

    const QColor white(255, 255, 255);
    if (name == QLatin1String("flag_sv")) {
        drawCross(painter, area, {16, 10, 5, 4, 2, 0, QColor(0, 106, 167), QColor(254, 204, 0), {}});
    } else if (name == QLatin1String("flag_nb")) {
        drawCross(painter, area, {22, 16, 6, 6, 4, 1, QColor(186, 12, 47), white, QColor(0, 32, 91)});
    } else if (name == QLatin1String("flag_dk")) {
        drawCross(painter, area, {37, 28, 12, 12, 4, 0, QColor(200, 16, 46), white, {}});
    } else if (name == QLatin1String("flag_fi")) {
        drawCross(painter, area, {18, 11, 5, 4, 3, 0, white, QColor(0, 47, 108), {}});
    } else {
        drawStripes(painter, area, {QColor(174, 28, 40), white, QColor(33, 70, 139)});
    }
    // A faint edge keeps the white parts apart from a white page.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area.adjusted(0.25, 0.25, -0.25, -0.25), 2, 2);
    return image;
}
