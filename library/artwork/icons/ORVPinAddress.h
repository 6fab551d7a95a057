#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The address icon under the picker's map: a location pin with a round hole, in the brand's dark text
/// colour.
class ORVPinAddress {
public:
    ORVPinAddress() = delete;

    /// 12x15 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawPinAdressWithFillColor(const QColor& fillColor);
};
