#pragma once

#include <QImage>
#include <QSizeF>

/// The badge of the card processor that tokenizes cards: "Powered by" and "stripe" in white
/// letters on a black rounded body inside a white ring. A neutral stand-in in the processor's
/// colours; only the four corners outside the ring are transparent.
class ORVStripeLogo {
public:
    ORVStripeLogo() = delete;

    /// 106x26 points.
    static QSizeF imageSize();
    /// The badge at 106x26 points.
    static QImage image();

    /// Draws the picture into the current context in canvas units (twice the nominal size).
    static void drawImage();
};
