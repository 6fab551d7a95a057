#pragma once

#include <QImage>
#include <QSizeF>

/// The green success mark: a tick in a ring, the same for every brand.
class ORVCircleCheckmarkImage {
public:
    ORVCircleCheckmarkImage() = delete;

    /// 48x48 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawCanvas();
};
