/*
 * Fetches map tiles over HTTP and keeps them in an in-memory cache keyed by the filled-in address.
 * A tile call answers from the cache or starts one request and returns null. When the reply
 * arrives, the tile is stored and tileArrived is emitted, so callers repaint and ask again.
 * Addresses that are pending or have failed are not requested again.
 */
#include "kit/ui/map/MapTileCache.h"

#include "kit/foundation/SharedRegistry.h"

#include <QNetworkReply>
#include <QUrl>

namespace kit {

MapTileCache& MapTileCache::shared() {
    return kit::shared<MapTileCache>();
}

// QCache's maximum cost; each tile is inserted at the default cost of 1, so up to 512 tiles are
// kept.
MapTileCache::MapTileCache() : m_tiles(kCapacity) {}

QUrl MapTileCache::tileAddress(const QString& addressTemplate, int zoom, int column, int row) {
    QString address = addressTemplate;
    address.replace(QStringLiteral("{z}"), QString::number(zoom));
    address.replace(QStringLiteral("{x}"), QString::number(column));
    address.replace(QStringLiteral("{y}"), QString::number(row));
    // Anything that does not parse strictly, is not http/https, or has no host gives an empty URL,
    // which tile() treats as no tile.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() ||
        (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")) ||
        url.host().isEmpty()) {
        return {};
    }
    return url;
}

QImage MapTileCache::tile(const QString& addressTemplate, int zoom, int column, int row) {
    const QUrl url = tileAddress(addressTemplate, zoom, column, row);
    if (url.isEmpty()) {
        return {};
    }
    // The full address is the key, so the same zoom, column and row under different templates are
    // separate tiles.
    const QString key = url.toString();
    if (QImage* cached = m_tiles.object(key)) {
        return *cached;
    }
    if (m_pending.contains(key) || m_failed.contains(key)) {
        return {};
    }
    m_pending.insert(key);
    QNetworkReply* reply = m_network.get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
        reply->deleteLater();
        m_pending.remove(key);
        QImage image;
        // A network error or undecodable data puts the key in m_failed for good.
        if (reply->error() != QNetworkReply::NoError || !image.loadFromData(reply->readAll())) {
            m_failed.insert(key);
            return;
        }
        // QCache takes ownership of the heap image and may evict it later.
        m_tiles.insert(key, new QImage(std::move(image)));
        Q_EMIT tileArrived();
    });
    return {};
}

} // namespace kit
