#pragma once

#include <QImage>
#include <QSizeF>

/// The lower-case f of the social sign-in button, in near-white.
class ORVFacebookLogoImage {
public:
    ORVFacebookLogoImage() = delete;

    /// 7x16 points.
    static QSizeF imageSize();
    static QImage image();

private:
    static void drawCanvas1();
};
