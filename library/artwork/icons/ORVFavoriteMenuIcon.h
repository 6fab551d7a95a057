#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The profile menu's favourites icon: a straight-edged star outline in the brand's icon colour.
class ORVFavoriteMenuIcon {
public:
    ORVFavoriteMenuIcon() = delete;

    /// 18x18 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawIconWithFillColor(const QColor& fillColor);
};
