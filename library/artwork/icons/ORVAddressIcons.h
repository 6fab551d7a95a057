#pragma once

#include <QImage>
#include <QSizeF>

/// The address picker's discs in the brand's button colour, with a navigation arrow (nearby
/// addresses) or a location pin (on the map) cut out of them.
class ORVAddressIcons {
public:
    ORVAddressIcons() = delete;

    /// 24x24 points.
    static QSizeF imageSize();
    static QImage nearbyImage();
    static QImage onMapImage();

private:
    static void drawNearby();
    static void drawOnmap();
};
