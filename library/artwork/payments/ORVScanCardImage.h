#pragma once

#include <QImage>
#include <QSizeF>

/// The white camera on the card form's scan button.
class ORVScanCardImage {
public:
    ORVScanCardImage() = delete;

    /// 23x18 points.
    static QSizeF imageSize();
    static QImage imageWithMaxSize(const QSizeF& maxSize);

private:
    static void drawCanvas1();
};
