#include "RefreshArrowArt.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(0x1E, 0x1F, 0x22, 0xE6);
const QSizeF kPoints(30, 55);

} // namespace

// In the 30 by 55 point box: a 4-point shaft down the middle from 6 points below the top, and
// a head 18 points wide and 16 deep ending 4 points above the foot, with softly rounded ends.
QImage RefreshArrowArt::blackArrow(qreal scale) {
    QImage image((kPoints * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const qreal middle = kPoints.width() / 2;
    QPainterPath shaft;
    shaft.addRoundedRect(QRectF(middle - 2, 6, 4, 32), 2, 2);
    QPainterPath head;
    head.moveTo(middle - 9, 33);
    head.lineTo(middle + 9, 33);
    head.lineTo(middle + 1.2, 50);
    head.quadTo(middle, 51.6, middle - 1.2, 50);
    head.closeSubpath();
    painter.fillPath(shaft.united(head), kInk);
    return image;
}
