#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <functional>

namespace paymentartwork {

/// Makes `scale` the device scale of the images drawn from now on.
void useDeviceScale(qreal scale);

/// An opaque or translucent colour from fractions.
QColor rgba(qreal red, qreal green, qreal blue, qreal alpha = 1);

/// One public image method of the payment artwork, by name.
struct Picture {
    const char* name;
    std::function<QImage(const QSizeF&)> make; // fitted into a maximum size
    QSizeF nominal;
};
QList<Picture> pictures();

} // namespace paymentartwork
