#pragma once

#include <QImage>

/// What artwork adds to images: how a bar or button may tint an image, and re-orientation of a
/// rendered bitmap.
namespace ORVImage {

/// How a control shows the image: `Automatic` lets a bar or button tint it, `AlwaysOriginal`
/// always shows the image's own colours.
enum class RenderingMode { Automatic = 0, AlwaysOriginal = 1, AlwaysTemplate = 2 };

/// The same image marked with `mode`.
QImage imageWithRenderingMode(const QImage& image, RenderingMode mode);
/// The mode `image` is marked with; `Automatic` when unmarked.
RenderingMode renderingMode(const QImage& image);

/// How a bitmap is turned when it is shown.
enum class Orientation {
    Left = 2,         // a quarter turn counterclockwise
    Right = 3,        // a quarter turn clockwise
    UpMirrored = 4,   // mirrored left to right
    DownMirrored = 5, // mirrored top to bottom
};

/// `image`'s bitmap turned by `orientation`, at the same device pixel ratio; a null image for a
/// null image.
QImage imageWithOrientation(const QImage& image, Orientation orientation);

} // namespace ORVImage
