#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The favourite star of address rows: the outline of a five-pointed star, grey when not a favourite and in
/// the brand's button colour when one.
class ORVStarImage {
public:
    ORVStarImage() = delete;

    /// 24x24 points.
    static QSizeF imageSize();
    static QImage uncheckedStarWithMaxSize(const QSizeF& maxSize);
    static QImage checkedStarWithMaxSize(const QSizeF& maxSize);

private:
    static void drawStarsWithFillColor(const QColor& fillColor);
};
