#pragma once

#include <QColor>

/// The colour of the social sign-in glyphs, the same for every brand.
class ORVSignInGlyphColor {
public:
    ORVSignInGlyphColor() = delete;

    /// Near-white, built anew on every call.
    static QColor nearWhite() { return QColor::fromRgbF(1, 0.998f, 0.995f, 1); }
};
