#pragma once

#include <QImage>
#include <QSizeF>

/// A grey estate-car taxi seen from the side, facing right, for paying in the car.
class ORVPayCarImage {
public:
    ORVPayCarImage() = delete;

    /// 30x12 points.
    static QSizeF imageSize();
    static QImage imageWithMaxSize(const QSizeF& maxSize);

private:
    static void drawCanvas1();
};
