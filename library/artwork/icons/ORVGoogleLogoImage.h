#pragma once

#include <QImage>
#include <QSizeF>

/// The double-storey lower-case g of the social sign-in button, in near-white.
class ORVGoogleLogoImage {
public:
    ORVGoogleLogoImage() = delete;

    /// 10x16 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawCanvas1();
};
