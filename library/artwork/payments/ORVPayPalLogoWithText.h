#pragma once

#include <QImage>
#include <QSizeF>

/// The online wallet's logo for its information page: a slanted double-P monogram beside the
/// word PayPal in slanted bold letters (Pay dark blue, Pal light blue) on a transparent ground.
/// A neutral stand-in in the wallet's colours. The y's descender and the foot of the front P
/// reach just below the canvas and are cut by the image's edge.
class ORVPayPalLogoWithText {
public:
    ORVPayPalLogoWithText() = delete;

    /// 172x44 points.
    static QSizeF imageSize();
    /// The logo fitted into `maxSize`; a null image for an empty or unusable size.
    static QImage imageWithMaxSize(const QSizeF& maxSize);

    /// Draws the picture into the current context in canvas units (twice the nominal size).
    static void drawCanvas1();
};
