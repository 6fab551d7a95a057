#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The grey navigation arrow of the closest street number.
class ORVNearestImage {
public:
    ORVNearestImage() = delete;

    /// 16x16 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawCanvas();
};
