#pragma once

#include <QImage>
#include <QSizeF>

/// A portrait fan of four payment cards, from the back (top) to the front (bottom): American Express,
/// Visa, MasterCard and PayPal, each with a neutral stand-in of its mark. Nothing reaches the
/// canvas's edges. No screen shows it yet.
class ORVTeaserCard {
public:
    ORVTeaserCard() = delete;

    /// 39x67 points.
    static QSizeF imageSize();
    /// The picture at its nominal size.
    static QImage image();
    /// The picture fitted into `maxSize`; a null image for an empty or unusable size.
    static QImage imageWithMaxSize(const QSizeF& maxSize);

    /// Draws the picture into the current context in canvas units (twice the nominal size).
    static void drawCanvas1();
};
