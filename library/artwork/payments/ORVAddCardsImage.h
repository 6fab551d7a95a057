#pragma once

#include <QImage>
#include <QSizeF>

/// A small fan of four payment cards opening upward from near the middle of the lower edge:
/// from left to right an American Express, a Visa, a MasterCard and a PayPal card, each with a
/// neutral stand-in of its mark. The show-add button draws it beside its title. The rounded top
/// corner of the third card reaches just above the canvas and is cut by the image's edge.
class ORVAddCardsImage {
public:
    ORVAddCardsImage() = delete;

    /// 40x24 points.
    static QSizeF imageSize();
    /// The picture fitted into `maxSize`; a null image for an empty or unusable size.
    static QImage imageWithMaxSize(const QSizeF& maxSize);

    /// Draws the picture into the current context in canvas units (twice the nominal size).
    static void drawCanvas1();
};
