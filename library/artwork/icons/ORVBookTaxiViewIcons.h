#pragma once

#include <QImage>
#include <QSizeF>

/// The icons of the booking form's passenger and travel-time rows, in the brand's icon colour:
/// two people side by side, and a clock.
class ORVBookTaxiViewIcons {
public:
    ORVBookTaxiViewIcons() = delete;

    /// 20x20 points.
    static QSizeF imageSize();
    static QImage passengerImage();
    static QImage clockImage();

private:
    static void drawPassenger();
    static void drawClock();
};
