#pragma once

#include <QCache>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QString>

namespace kit {

/// Map pictures from a tile server, kept in memory. A tile is asked for by an address template
/// with "{z}", "{x}" and "{y}" (zoom level, column, row); only http and https templates are
/// fetched, and only whole numbers are put into them, so every request goes to the template's
/// own server. A tile that failed is not asked for again.
class MapTileCache : public QObject {
    Q_OBJECT
public:
    static constexpr int kTileSize = 256;
    static constexpr int kCapacity = 512;

    static MapTileCache& shared();

    MapTileCache();

    /// The tile if it is here; otherwise null, and it is fetched.
    QImage tile(const QString& addressTemplate, int zoom, int column, int row);
    static QUrl tileAddress(const QString& addressTemplate, int zoom, int column, int row);

Q_SIGNALS:
    void tileArrived();

private:
    QNetworkAccessManager m_network;
    QCache<QString, QImage> m_tiles;
    QSet<QString> m_pending;
    QSet<QString> m_failed;
};

} // namespace kit
