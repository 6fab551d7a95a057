#pragma once

#include <QImage>
#include <QSizeF>

class QPainter;

/// The stack of current bitmap drawing contexts. Artwork opens a context, draws into the current
/// one and takes its image; contexts nest, the newest one is current. A fresh context is cleared
/// to transparent, antialiased, and fills in opaque black until a fill colour is set.
class ORVImageContextStack {
public:
    ORVImageContextStack() = delete;

    /// Pushes a context of `size` points at `scale` device pixels per point and makes it current.
    /// Its bitmap is `size` × `scale` pixels, each side rounded up to a whole pixel. A size that is
    /// empty, negative or not finite opens a context that draws nowhere and yields no image.
    static void beginImageContext(const QSizeF& size, qreal scale);

    /// Pushes a painter that a caller hands over as the current context, saving its state; it
    /// yields no image, and `endImageContext` restores the painter's state. A painter that is
    /// missing or not active pushes a context that draws nowhere.
    static void beginCallerContext(QPainter* painter);

    /// The painter of the current context, in points; null when no context is open.
    static QPainter* currentContext();

    /// A copy of the current context's bitmap, with the context's scale as device pixel ratio;
    /// a null image when no context is open or the current one draws nowhere.
    static QImage imageFromCurrentImageContext();

    /// Pops the current context and hands over its bitmap itself, without a copy; a null image when
    /// no context is open or the current one draws nowhere (a caller's painter gets back its state).
    static QImage endImageContextTakingImage();

    /// Pops the current context, discarding whatever state it still holds (a caller's painter
    /// gets back the state it had); does nothing when none is open.
    static void endImageContext();

    /// How many contexts are open.
    static int depth();
};
