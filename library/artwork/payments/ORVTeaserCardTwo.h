#pragma once

#include <QImage>
#include <QSizeF>

/// The teaser fan of four payment cards in a tighter arrangement: the same faces as
/// `ORVTeaserCard`, larger for the canvas and tilted less, reaching all four edges. No screen shows
/// it yet.
class ORVTeaserCardTwo {
public:
    ORVTeaserCardTwo() = delete;

    /// 38x58 points.
    static QSizeF imageSize();
    /// The picture at its nominal size.
    static QImage image();
    /// The picture fitted into `maxSize`; a null image for an empty or unusable size.
    static QImage imageWithMaxSize(const QSizeF& maxSize);

    /// Draws the picture into the current context in canvas units (twice the nominal size).
    static void drawCanvas1();
};
