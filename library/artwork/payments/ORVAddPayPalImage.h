#pragma once

#include <QImage>
#include <QSizeF>

/// A grey payment card with a plus badge, carrying the online wallet's mark: two slanted letters
/// P in three blues, one behind the other.
class ORVAddPayPalImage {
public:
    ORVAddPayPalImage() = delete;

    /// 36x26 points.
    static QSizeF imageSize();
    static QImage imageWithMaxSize(const QSizeF& maxSize);

private:
    static void drawCanvas1();
};
