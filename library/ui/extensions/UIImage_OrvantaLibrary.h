#pragma once

#include "kit/ui/controls/Image.h"

#include <QColor>
#include <QRectF>
#include <functional>

class QPainter;

/// Pictures made from colours (the fills the action buttons stretch, and tinted pictures) and from
/// drawn bitmaps.
namespace UIImage_OrvantaLibrary {

/// `bitmap` as a picture of the bitmap's own scale (its device pixel ratio); a null bitmap gives
/// a null picture.
kit::Image imageOf(const QImage& bitmap);

/// A 1 by 1 point picture of `color`.
kit::Image backgroundImageFromColor(const QColor& color);

/// A picture the size of `rect` (at scale 1) in which `rect` itself is filled with `color`: a
/// rectangle away from the origin fills only the part of the picture it overlaps. An empty
/// rectangle gives no picture (a null image).
kit::Image backgroundImageFromColor(const QColor& color, const QRectF& rect);

/// `image` at its size in points and scale 1, with a picture of `color` drawn over it with
/// normal blending: an opaque colour gives a plain block, a translucent one tints the picture.
kit::Image imageWithOverlayColor(const kit::Image& image, const QColor& color);

/// What `draw` paints, antialiased and in device pixels, on a transparent bitmap of `size` points
/// at `scale` pixels a point, as a picture of one unit a pixel (a background stretches it to its
/// bounds). No picture (a null image) when the bitmap would hold no pixel.
kit::Image imageDrawnInPixels(const QSizeF& size, qreal scale, const std::function<void(QPainter&)>& draw);

} // namespace UIImage_OrvantaLibrary
