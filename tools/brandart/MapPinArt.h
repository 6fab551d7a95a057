#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>

/// The map picker's pin over the centre of the map, on a transparent ground: at rest
/// ("pin_map") a dark drop-shaped head standing on its tip, and lifted while the passenger
/// moves the map ("pin_map_active") a head in the brand's blue raised over a needle. In both
/// the tip is at `kTip`, over a soft shadow.
class MapPinArt {
public:
    MapPinArt() = delete;

    static constexpr QSizeF kPoints{32, 52};
    static constexpr QPointF kTip{16, 48};

    static QImage resting(qreal scale);
    static QImage active(qreal scale);
};
