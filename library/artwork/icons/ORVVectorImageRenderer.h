#pragma once

#include "artwork/icons/ORVBrandColor.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <typeinfo>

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

    /// The picture `draw` makes in canvas units, fitted into `requestedSize` at the device scale
    /// (the three steps above). It is drawn once per drawing (the type of `draw`, one per place
    /// that draws), box, scale, brand and `parts` (the colours and choices it is drawn with), and
    /// the same pixels are answered after that while the process holds them.
    template <class Draw, class... Parts>
    static QImage image(const QSizeF& requestedSize, const QSizeF& imageSize, const Draw& draw,
                        const Parts&... parts) {
        QByteArray key(typeid(Draw).name());
        (addToKey(key, parts), ...);
        return cachedImage(key, requestedSize, imageSize, draw);
    }

    /// The picture a drawing function makes in a box of the drawing's own size (the drawings of
    /// one artwork class share that size); drawn once per function.
    static QImage imageDrawnBy(const QSizeF& size, void (*draw)());
    /// The same, with the fill colour set to the brand's `fillRole` before the function draws.
    static QImage imageDrawnBy(const QSizeF& size, void (*draw)(), ORVBrandColor::Role fillRole);
    /// The picture a drawing function makes for `choice`; drawn once per function and choice.
    static QImage imageDrawnBy(const QSizeF& size, void (*draw)(bool), bool choice);

    /// Lets go of every picture drawn so far (the next of each is drawn again).
    static void forgetDrawnPictures();

    static void addToKey(QByteArray& key, const QColor& colour);
    static void addToKey(QByteArray& key, bool choice);
    static void addToKey(QByteArray& key, const QString& text);
    static void addToKey(QByteArray& key, const QSizeF& size);
    /// A brand colour role by which member of the brand object it names.
    static void addToKey(QByteArray& key, ORVBrandColor::Role role) {
        key += QByteArray(reinterpret_cast<const char*>(&role), sizeof role).toHex() + '|';
    }
    template <class Result, class... Arguments>
    static void addToKey(QByteArray& key, Result (*function)(Arguments...)) {
        key += QByteArray::number(reinterpret_cast<quintptr>(function), 16) + '|';
    }

private:
    static QImage cachedImage(QByteArray key, const QSizeF& requestedSize, const QSizeF& imageSize,
                              const std::function<void()>& draw);
};
