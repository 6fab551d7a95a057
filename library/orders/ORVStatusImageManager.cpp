#include "orders/ORVStatusImageManager.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "kit/foundation/SharedRegistry.h"
#include "ui/extensions/Hex.h"

ORVStatusImageManager& ORVStatusImageManager::sharedManager() {
    return kit::shared<ORVStatusImageManager>();
}

QImage ORVStatusImageManager::smallStatusImageForStyle(int style) {
    switch (style) {
    case 0:
        return activeImage();
    case 1:
        return completedImage();
    case 3:
        return pendingImage();
    default:
        return errorImage();
    }
}

QImage ORVStatusImageManager::activeImage() {
    return image(Kind::Active);
}

QImage ORVStatusImageManager::completedImage() {
    return image(Kind::Completed);
}

QImage ORVStatusImageManager::pendingImage() {
    return image(Kind::Pending);
}

QImage ORVStatusImageManager::errorImage() {
    return image(Kind::Error);
}

QImage ORVStatusImageManager::image(Kind kind) {
    ORVStatusImageManager& manager = sharedManager();
    if (manager.cachedImage(kind).isNull()) {
        manager.setCachedImage(kind, drawSmallIcon(kind));
    }
    return manager.cachedImage(kind);
}

QImage ORVStatusImageManager::cachedImage(Kind kind) const {
    switch (kind) {
    case Kind::Active:
        return m_activeImage;
    case Kind::Completed:
        return m_completedImage;
    case Kind::Pending:
        return m_pendingImage;
    case Kind::Error:
        return m_errorImage;
    }
    return {};
}

void ORVStatusImageManager::setCachedImage(Kind kind, const QImage& image) {
    switch (kind) {
    case Kind::Active:
        m_activeImage = image;
        break;
    case Kind::Completed:
        m_completedImage = image;
        break;
    case Kind::Pending:
        m_pendingImage = image;
        break;
    case Kind::Error:
        m_errorImage = image;
        break;
    }
}

QImage ORVStatusImageManager::drawSmallIcon(Kind kind) {
    // Every status icon is drawn here: for now a plain disc in the status colour.
    QColor colour;
    switch (kind) {
    case Kind::Active:
        colour = Hex::colorWithHexString(QStringLiteral("#FFB435"));
        break;
    case Kind::Completed:
        colour = QColor(108, 181, 100);
        break;
    case Kind::Pending:
        colour = QColor(142, 143, 138);
        break;
    case Kind::Error:
        colour = ORVBrandColor::color(&OrvantaLibraryDelegate::badgeColor);
        break;
    }
    const QSizeF size(16, 16);
    ORVVectorImageRenderer::prepareContextForRequestedSize(size, size);
    // Canvas units are twice the points.
    ORVCanvas::setFillColor(colour);
    ORVCanvas::fillPath(ORVBezierPath::circle({16, 16}, 16));
    return ORVVectorImageRenderer::getImage();
}
