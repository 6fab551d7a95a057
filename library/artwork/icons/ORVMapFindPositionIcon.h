#pragma once

#include <QImage>
#include <QSizeF>

/// The order map's zoom-back button: a grey-framed white square with a location pin.
class ORVMapFindPositionIcon {
public:
    ORVMapFindPositionIcon() = delete;

    /// 44x44 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawPosition();
};
