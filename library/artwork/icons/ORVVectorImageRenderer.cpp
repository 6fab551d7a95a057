#include "artwork/icons/ORVVectorImageRenderer.h"

#include "artwork/icons/ORVImageContextStack.h"

#include "kit/ui/DeviceProfile.h"

#include <QPainter>
#include <cmath>

QSizeF ORVVectorImageRenderer::fittedSize(const QSizeF& requestedSize, const QSizeF& imageSize) {
    const qreal aspect = imageSize.width() / imageSize.height();
    if (requestedSize.width() / requestedSize.height() > aspect) {
        return {requestedSize.height() * aspect, requestedSize.height()};
    }
    return {requestedSize.width(), requestedSize.width() / aspect};
}

void ORVVectorImageRenderer::prepareContextForRequestedSize(const QSizeF& requestedSize,
                                                            const QSizeF& imageSize) {
    const QSizeF fitted = fittedSize(requestedSize, imageSize);
    ORVImageContextStack::beginImageContext(fitted, kit::DeviceProfile::current().scale);
    const qreal canvasScale = fitted.width() / (2 * imageSize.width());
    if (std::isfinite(canvasScale)) {
        ORVImageContextStack::currentContext()->scale(canvasScale, canvasScale);
    }
}

QImage ORVVectorImageRenderer::getImage() {
    return ORVImageContextStack::endImageContextTakingImage();
}
