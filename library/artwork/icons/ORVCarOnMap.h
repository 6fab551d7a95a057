#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The car marker of the order map: a white label plate with a pointer, above a ball in the
/// ball colour carrying the front of a taxi in the car colour.
class ORVCarOnMap {
public:
    ORVCarOnMap() = delete;

    /// 66x70 points; the map asks for this size.
    static QSizeF imageSize();
    static QImage imageWithMaxSize(const QSizeF& maxSize, const QColor& carColor, const QColor& ballColor);

private:
    static void drawCanvasWithCarColor(const QColor& carColor, const QColor& ballColor);
};
