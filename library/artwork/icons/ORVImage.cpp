/*
 * Marks images with a rendering mode stored as QImage text under one key, reads that mark back,
 * and turns or mirrors bitmaps while keeping their device pixel ratio.
 */
#include "artwork/icons/ORVImage.h"

#include <QTransform>

namespace {

const QString kRenderingModeKey = QStringLiteral("RenderingMode");

} // namespace

namespace ORVImage {

QImage imageWithRenderingMode(const QImage& image, RenderingMode mode) {
    // QImage is implicitly shared, so setting text detaches this copy and leaves the caller's
    // image unmarked.
    QImage marked = image;
    marked.setText(kRenderingModeKey, QString::number(static_cast<int>(mode)));
    return marked;
}

RenderingMode renderingMode(const QImage& image) {
    switch (image.text(kRenderingModeKey).toInt()) {
    case static_cast<int>(RenderingMode::AlwaysOriginal):
        return RenderingMode::AlwaysOriginal;
    case static_cast<int>(RenderingMode::AlwaysTemplate):
        return RenderingMode::AlwaysTemplate;
    // Any other stored value, or no value at all, reads as Automatic.
    default:
        return RenderingMode::Automatic;
    }
}

QImage imageWithOrientation(const QImage& image, Orientation orientation) {
    if (image.isNull()) {
        return {};
    }
    QImage turned;
    switch (orientation) {
    case Orientation::Left:
        turned = image.transformed(QTransform().rotate(-90));
        break;
    case Orientation::Right:
        turned = image.transformed(QTransform().rotate(90));
        break;
    case Orientation::UpMirrored:
        turned = image.mirrored(true, false);
        break;
    case Orientation::DownMirrored:
        turned = image.mirrored(false, true);
        break;
    }
    // The ratio is set again from the source so that the result keeps the source's point scale.
    turned.setDevicePixelRatio(image.devicePixelRatio());
    return turned;
}

} // namespace ORVImage
