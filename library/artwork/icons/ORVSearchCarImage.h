#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The front of a taxi in line art, for a car-search picture, in a colour chosen by brand.
class ORVSearchCarImage {
public:
    ORVSearchCarImage() = delete;

    /// 44x34 points.
    static QSizeF imageSize();
    static QImage image();

    /// The brand's button colour for the dunstave brand, its title-bar colour for the gondrel
    /// brand, white for every other.
    static QColor carColor();

private:
    static void drawSearchCar();
};
