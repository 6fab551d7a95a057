/*
 * Builds kit pictures by painting into scale-1 transparent ARGB bitmaps with QPainter. Each maker
 * first asks for a bitmap of the needed pixel size. When that size holds no pixel, it returns a
 * null picture before any painting.
 */
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

/// A transparent bitmap of `size` points at scale 1, or a null one when it would hold no pixel.
QImage transparentBitmap(const QSizeF& size) {
    // Sizes round up, so 2.5 by 1.2 points gives 3 by 2 pixels; a zero or negative side gives an
    // empty size.
    const QSize pixels(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
    if (pixels.isEmpty()) {
        return {};
    }
    QImage bitmap(pixels, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    return bitmap;
}

} // namespace

namespace UIImage_OrvantaLibrary {

kit::Image imageOf(const QImage& bitmap) {
    return bitmap.isNull() ? kit::Image() : kit::Image(bitmap, bitmap.devicePixelRatio());
}

kit::Image backgroundImageFromColor(const QColor& color) {
    return backgroundImageFromColor(color, QRectF(0, 0, 1, 1));
}

kit::Image backgroundImageFromColor(const QColor& color, const QRectF& rect) {
    QImage bitmap = transparentBitmap(rect.size());
    if (bitmap.isNull()) {
        return {};
    }
    QPainter painter(&bitmap);
    painter.fillRect(rect, color);
    painter.end();
    return kit::Image(std::move(bitmap), 1);
}

kit::Image imageWithOverlayColor(const kit::Image& image, const QColor& color) {
    const QSizeF size = image.size();
    QImage bitmap = transparentBitmap(size);
    if (bitmap.isNull()) {
        return {};
    }
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is drawn first and the colour over it, with the painter's default source-over
    // blending.
    image.draw(painter, QRectF(QPointF(), size));
    painter.fillRect(QRectF(QPointF(), size), color);
    painter.end();
    return kit::Image(std::move(bitmap), 1);
}

kit::Image imageDrawnInPixels(const QSizeF& size, qreal scale, const std::function<void(QPainter&)>& draw) {
    // The painter is not scaled: 10 by 4 points at scale 2 gives a 20 by 8 bitmap, which `draw`
    // must fill in pixel units.
    QImage bitmap = transparentBitmap(QSizeF(scale * size.width(), scale * size.height()));
    if (bitmap.isNull()) {
        return {};
    }
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return kit::Image(std::move(bitmap), 1);
}

} // namespace UIImage_OrvantaLibrary
