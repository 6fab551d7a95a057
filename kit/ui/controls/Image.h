#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;

namespace kit {

class Bundle;

/// A picture measured in points: the bitmap, its scale (device pixels per point) and, for a
/// resizable picture, the cap insets that stay unstretched when it is drawn larger.
class Image {
public:
    Image() = default;
    /// A bitmap of `scale` pixels per point.
    explicit Image(QImage bitmap, qreal scale = 1);

    /// The picture `name` of the application's bundle for the current device's scale.
    static Image named(const QString& name);
    /// The picture `name` of `bundle` for `scale` (0: the current device's): "name@3x",
    /// "name@2x" or "name" (PNG or JPEG, at the bundle's root or in its "images" folder), the
    /// variant of that scale first, then larger ones, then smaller ones. Null when there is none.
    /// Only that variant's header is read here; its pixels are read when the picture is first
    /// drawn (or its bitmap asked for) and then kept once, for every image of that file.
    static Image named(const QString& name, const Bundle& bundle, qreal scale = 0);
    /// A picture of one colour, `size` points large.
    static Image filled(const QColor& color, const QSizeF& size = {1, 1}, qreal scale = 1);

    bool isNull() const { return !m_source && m_bitmap.isNull(); }
    /// Whether the pixels have been read (a picture of a bundle is read when first drawn).
    bool isLoaded() const;
    /// The size in points.
    QSizeF size() const;
    qreal scale() const { return m_scale; }
    /// The bitmap, its device pixel ratio set to the scale. Reads a bundle picture's pixels
    /// the first time.
    const QImage& bitmap() const;
    /// Lets go of a bundle picture's pixels, for every image of its file; they are read again
    /// when next drawn. A picture made from a bitmap keeps it.
    void releasePixels() const;

    /// The same shape in one colour: every pixel takes `color`, keeping its own opacity.
    Image tinted(const QColor& color) const;
    /// The same picture, drawn larger by stretching only what lies between the cap insets.
    Image resizable(const QMarginsF& capInsets) const;
    bool isResizable() const { return !m_capInsets.isNull(); }
    QMarginsF capInsets() const { return m_capInsets; }

    /// Draws the picture stretched over `target` (nine-sliced when resizable).
    void draw(QPainter& painter, const QRectF& target) const;

private:
    class Source;

    Image(std::shared_ptr<Source> source, qreal scale);
    void drawNineSlice(QPainter& painter, const QRectF& target) const;

    QImage m_bitmap;
    /// The bundle file whose pixels are read on first use, shared by every image of it.
    std::shared_ptr<Source> m_source;
    qreal m_scale = 1;
    QMarginsF m_capInsets;
};

} // namespace kit
