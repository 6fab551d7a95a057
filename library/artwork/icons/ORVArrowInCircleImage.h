#pragma once

#include <QImage>
#include <QSizeF>

/// The show-details toggle of the booking details: a downward chevron on a disc.
class ORVArrowInCircleImage {
public:
    ORVArrowInCircleImage() = delete;

    /// 18x18 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawCanvas();
};
