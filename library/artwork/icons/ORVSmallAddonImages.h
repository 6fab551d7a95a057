#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

/// The small white add-on badges of the booking confirmation, and its plus mark.
class ORVSmallAddonImages {
public:
    ORVSmallAddonImages() = delete;

    /// 28x28 points; the plus mark is 12x12.
    static QSizeF imageSize();
    static QImage stationWagonImage();
    static QImage environmentalCarImage();
    static QImage fossilFreeImage();
    static QImage plusImage();

private:
    static void drawStationWagon();
    static void drawEnvironmentalCar();
    static void drawfossilFree();
    static void drawPlus();
    static void drawBorderWithFrame(const QRectF& frame);
};
