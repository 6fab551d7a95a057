#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The picture of an empty favourites list: a star outline in a ring, in the brand's light text colour.
class ORVNoFavoritesIcon {
public:
    ORVNoFavoritesIcon() = delete;

    /// 64x64 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawIconWithStarColor(const QColor& starColor, const QColor& circleColor);
};
