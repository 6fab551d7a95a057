#pragma once

#include <QImage>
#include <QSizeF>

/// A grey payment card with a plus badge over its top-right corner.
class ORVAddCardImage {
public:
    ORVAddCardImage() = delete;

    /// 36x26 points.
    static QSizeF imageSize();
    static QImage imageWithMaxSize(const QSizeF& maxSize);

private:
    static void drawCanvas1();
};
