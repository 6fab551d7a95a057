#pragma once

#include <QImage>
#include <QSizeF>

/// The badge of the card processor that vaults cards: the words "Braintree Secure Payments" in
/// white monospaced letters inside a white frame line on a charcoal ground. A neutral stand-in
/// in the processor's colours; no pixel of it is transparent.
class ORVBTLogo {
public:
    ORVBTLogo() = delete;

    /// 200x26 points.
    static QSizeF imageSize();
    /// The badge fitted into `maxSize`; a null image for an empty or unusable size.
    static QImage imageWithMaxSize(const QSizeF& maxSize);

    /// Draws the picture into the current context in canvas units (twice the nominal size).
    static void drawCanvas1();
};
