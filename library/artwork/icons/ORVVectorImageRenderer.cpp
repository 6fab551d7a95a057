/*
 * Turns drawing code into images: it fits the drawing's aspect into the requested box, opens a
 * context scaled to canvas units, runs the drawing and takes the image, and keeps each result in
 * one process-wide cache keyed by drawing, parts, box, scale and brand.
 */
#include "artwork/icons/ORVVectorImageRenderer.h"

#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVImageContextStack.h"
#include "core/ORVClientConfigManager.h"
#include "core/OrvantaLibrary.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/DeviceProfile.h"

#include <QCache>
#include <QPainter>
#include <cmath>

namespace {

/// The pictures drawn so far, by what they were drawn with; their pixels are shared with every
/// image handed out, so the cache holds little beyond what is on screen.
struct DrawnPictures {
    /// Kilobytes of pixels kept.
    static constexpr int kMostKilobytes = 8 * 1024;
    // Costs are given in kilobytes on insert, so this cap keeps about 8 MB of pixels.
    QCache<QByteArray, QImage> pictures{kMostKilobytes};
};

} // namespace

QSizeF ORVVectorImageRenderer::fittedSize(const QSizeF& requestedSize, const QSizeF& imageSize) {
    const qreal aspect = imageSize.width() / imageSize.height();
    // Example: a 100x50 box for a 20x20 drawing has ratio 2 > 1, so the height wins and the result
    // is 50x50.
    if (requestedSize.width() / requestedSize.height() > aspect) {
        return {requestedSize.height() * aspect, requestedSize.height()};
    }
    return {requestedSize.width(), requestedSize.width() / aspect};
}

void ORVVectorImageRenderer::prepareContextForRequestedSize(const QSizeF& requestedSize,
                                                            const QSizeF& imageSize) {
    const QSizeF fitted = fittedSize(requestedSize, imageSize);
    ORVImageContextStack::beginImageContext(fitted, kit::DeviceProfile::current().scale);
    // Example: a 24-point-wide drawing fitted to 24 points gives 24 / 48 = 0.5, so its 48 canvas
    // units fill 24 points.
    const qreal canvasScale = fitted.width() / (2 * imageSize.width());
    // A zero image width makes the scale infinite or NaN, and the context is then left unscaled.
    if (std::isfinite(canvasScale)) {
        ORVImageContextStack::currentContext()->scale(canvasScale, canvasScale);
    }
}

QImage ORVVectorImageRenderer::getImage() {
    return ORVImageContextStack::endImageContextTakingImage();
}

QImage ORVVectorImageRenderer::imageDrawnBy(const QSizeF& size, void (*draw)()) {
    // The lambda's type is the same for every function passed here, so the function pointer is
    // added as a key part to keep different drawings apart.
    return image(
        size, size, [&] { draw(); }, draw);
}

QImage ORVVectorImageRenderer::imageDrawnBy(const QSizeF& size, void (*draw)(),
                                            ORVBrandColor::Role fillRole) {
    return image(
        size, size,
        [&] {
            // The fill colour is set before drawing, and the role joins the key so that each role
            // gets its own image.
            ORVCanvas::setFillColor(ORVBrandColor::color(fillRole));
            draw();
        },
        draw, fillRole);
}

QImage ORVVectorImageRenderer::imageDrawnBy(const QSizeF& size, void (*draw)(bool), bool choice) {
    return image(
        size, size, [&] { draw(choice); }, draw, choice);
}

void ORVVectorImageRenderer::forgetDrawnPictures() {
    kit::shared<DrawnPictures>().pictures.clear();
}

void ORVVectorImageRenderer::addToKey(QByteArray& key, const QColor& colour) {
    const QRgba64 value = colour.rgba64();
    // The full 64-bit colour, alpha included, goes into the key, so colours that differ only in
    // transparency are cached apart; each part ends in '|' to keep neighbouring parts from running
    // together.
    key += QByteArray::number(static_cast<quint64>(value), 16) + '|';
}

void ORVVectorImageRenderer::addToKey(QByteArray& key, bool choice) {
    key += choice ? "1|" : "0|";
}

void ORVVectorImageRenderer::addToKey(QByteArray& key, const QString& text) {
    key += text.toUtf8() + '|';
}

void ORVVectorImageRenderer::addToKey(QByteArray& key, const QSizeF& size) {
    key += QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + '|';
}

QImage ORVVectorImageRenderer::cachedImage(QByteArray key, const QSizeF& requestedSize,
                                           const QSizeF& imageSize, const std::function<void()>& draw) {
    // Brand colours and brand tests come from the brand object and the configuration.
    addToKey(key, requestedSize);
    addToKey(key, imageSize);
    // The delegate's address and the brand name make a change of delegate or brand miss the old
    // entries instead of answering pictures in stale colours.
    key += QByteArray::number(kit::DeviceProfile::current().scale) + '|' +
           QByteArray::number(reinterpret_cast<quintptr>(OrvantaLibrary::delegate()), 16) + '|' +
           ORVClientConfigManager::sharedManager().brand().toUtf8();
    QCache<QByteArray, QImage>& pictures = kit::shared<DrawnPictures>().pictures;
    if (const QImage* drawn = pictures.object(key)) {
        // A hit answers a copy that shares the cached pixels.
        return *drawn;
    }
    // The context must be open before the drawing runs, because the drawing paints into the
    // current context, and the image is taken only after it finishes.
    prepareContextForRequestedSize(requestedSize, imageSize);
    draw();
    const QImage drawn = getImage();
    // The cache owns the new copy; the cost is at least 1 so tiny images still count, and an image
    // over the 8 MB cap is not kept but is still returned.
    pictures.insert(key, new QImage(drawn), std::max<qsizetype>(1, drawn.sizeInBytes() / 1024));
    return drawn;
}
