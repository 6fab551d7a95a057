#pragma once

#include <QImage>
#include <QSizeF>

/// The step every artwork class shares: opens a bitmap context that fits the drawing's aspect
/// ratio into the requested box at the device scale, scales it so the drawing works in canvas
/// units (twice its nominal size in points), and turns the context into an image afterwards.
class ORVVectorImageRenderer {
public:
    ORVVectorImageRenderer() = delete;

    /// The size with the aspect ratio of `imageSize` that fills `requestedSize` along one side:
    /// the full height when the box is relatively wider than the drawing, else the full width
    /// (equal or incomparable ratios included). A box larger than the drawing gives a larger size.
    static QSizeF fittedSize(const QSizeF& requestedSize, const QSizeF& imageSize);

    /// Opens the fitted bitmap context at the device scale as the current context, its transform
    /// set to canvas units.
    static void prepareContextForRequestedSize(const QSizeF& requestedSize, const QSizeF& imageSize);

    /// The image of the current context, or a null image when none is open or it has no pixels;
    /// closes the context.
    static QImage getImage();
};
