#pragma once

#include <QImage>

/// Lens effects for the blurred backgrounds.
class SoftFocus {
public:
    SoftFocus() = delete;

    /// `image` out of focus by about `radius` pixels (a Gaussian approximated by three box
    /// passes on a reduced copy, scaled back smoothly).
    static QImage blurred(const QImage& image, qreal radius);
    /// `image` with its brightness multiplied by `brightness` and its colours moved towards
    /// grey by `desaturation` (0 keeps them, 1 makes them grey).
    static QImage shaded(const QImage& image, qreal brightness, qreal desaturation = 0);
};
