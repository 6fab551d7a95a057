#pragma once

#include <QVariant>

namespace kit {

/// The value a fraction `t` of the way from `from` to `to` for the types the animator
/// moves: numbers, points, sizes, rectangles and colours. A spring's `t` may leave 0..1;
/// colours are clamped. Other types jump to `to` at the end.
class Interpolator {
public:
    static QVariant interpolate(const QVariant& from, const QVariant& to, double t);
};

} // namespace kit
