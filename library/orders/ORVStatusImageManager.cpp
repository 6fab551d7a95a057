/*
 * Maps a trip's icon style to one of four small status icons and draws each icon only when it is
 * first needed. Every static accessor goes through image(), which asks the shared manager for the
 * cached copy of that kind, fills the empty slot from drawSmallIcon on the first request, and
 * returns the cached copy from then on.
 */
#include "orders/ORVStatusImageManager.h"

#include "artwork/icons/ORVSmallOrderStatusIcon.h"
#include "kit/foundation/SharedRegistry.h"

ORVStatusImageManager& ORVStatusImageManager::sharedManager() {
    return kit::shared<ORVStatusImageManager>();
}

// Style 2, negative styles and any style above 3 all fall to the error icon; for example, style 7
// returns errorImage().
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
    // A null image marks an empty slot. So if a drawing comes back null, it is drawn again on the
    // next request.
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
    // Reached only with a value outside the four enumerators, which gets a null image.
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
    switch (kind) {
    case Kind::Active:
        return ORVSmallOrderStatusIcon::activeIcon();
    case Kind::Completed:
        return ORVSmallOrderStatusIcon::completedIcon();
    case Kind::Pending:
        return ORVSmallOrderStatusIcon::pendingIcon();
    case Kind::Error:
        return ORVSmallOrderStatusIcon::errorIcon();
    }
    // Only a value outside the four enumerators gets here, and it yields a null image, which
    // image() will not keep as cached.
    return {};
}
