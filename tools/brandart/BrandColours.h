/*
 * Fixed colours for the brand pictures, each returned as a new opaque QColor built from its RGB
 * parts, plus withAlpha to give a copy of any colour with a set opacity.
 */
#pragma once

#include <QColor>

/// The brand's colours, and the night tones the pictures are painted in.
namespace BrandColours {

inline QColor primary() {
    return QColor(0x44, 0xC8, 0xF5);
}
inline QColor primaryLight() {
    return QColor(0x9B, 0xE3, 0xFA);
}
inline QColor accent() {
    return QColor(0x2D, 0x4C, 0x5B);
}
inline QColor amber() {
    return QColor(0xF5, 0xB5, 0x44);
}
inline QColor tailLight() {
    return QColor(0xFF, 0x4D, 0x5E);
}
inline QColor nightTop() {
    return QColor(0x03, 0x08, 0x0C);
}
inline QColor nightMiddle() {
    return QColor(0x08, 0x1A, 0x23);
}
inline QColor nightLow() {
    return QColor(0x12, 0x30, 0x3D);
}
inline QColor hazeBuilding() {
    return QColor(0x10, 0x27, 0x32);
}
inline QColor nearBuilding() {
    return QColor(0x06, 0x12, 0x18);
}
inline QColor street() {
    return QColor(0x05, 0x0E, 0x12);
}
inline QColor markInk() {
    return QColor(0x08, 0x17, 0x1E);
}

/// `colour` at `alpha` (0 to 1).
inline QColor withAlpha(QColor colour, double alpha) {
    // The colour is taken by value, so the caller's colour keeps its own alpha.
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

} // namespace BrandColours
