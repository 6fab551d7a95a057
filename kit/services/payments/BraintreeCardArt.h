#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

namespace kit {

/// The Braintree processor's card pictures, drawn by code at any size: a neutral card face in a
/// kind's colour with its name in plain type, the generic card for kind 0 and for kinds without
/// a picture, the wallet (PayPal) face, and the two code hints (the code printed on the front,
/// as on American Express cards, or on the back).
class BraintreeCardArt {
public:
    BraintreeCardArt() = delete;

    /// The picture of a card kind (`BraintreeCardTypes`) at `size` points; its device pixel ratio
    /// is chosen so that the size in points is exact.
    static QImage image(unsigned kind, const QSizeF& size);
    /// Where the security code is printed: on the front or on the back; the code's box in `tint`.
    static QImage codeHint(bool onFront, const QSizeF& size, const QColor& tint);
    /// The colour of a kind's face.
    static QColor faceColour(unsigned kind);
};

} // namespace kit
