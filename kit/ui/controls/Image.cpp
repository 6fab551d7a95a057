/*
 * Loads bundle pictures lazily and draws pictures in points. named() turns the device scale into
 * an ordered list of scale variants, and Source::find probes folders and file types for each
 * variant. Source::forFile reads only the file's header for its pixel size and hands out one
 * Source per path, so every Image of a file shares one bitmap. That bitmap is read on first use
 * and can be released for all of them. Drawing maps point rectangles to pixel rectangles by the
 * scale, and resizable pictures are nine-sliced.
 */
#include "kit/ui/controls/Image.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/DeviceProfile.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// The largest variant suffix looked for is "@3x"; device scales above it are clamped to it.
constexpr int kLargestScale = 3;
const QStringList kImageTypes = {QStringLiteral("png"), QStringLiteral("jpg")};
const QStringList kImageFolders = {QString(), QStringLiteral("images")};

/// Makes `reader` read the bundle picture at `path` as the type its name says (PNG or JPEG):
/// left to detect the type, a reader first loads every image plugin there is to ask each.
void readAsNamed(QImageReader& reader, const QString& path) {
    reader.setFileName(path);
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

/// The scales to look for, best first, for a device of `scale`.
QList<int> scalesToTry(qreal scale) {
    // The requested variant comes first, then larger ones, then smaller ones. A scale of 2.4 gives
    // 2, 3, 1; 0.5 rounds to 1 and gives 1, 2, 3; 4 clamps to 3 and gives 3, 2, 1.
    const int wanted = std::clamp(static_cast<int>(std::lround(scale)), 1, kLargestScale);
    QList<int> scales;
    for (int s = wanted; s <= kLargestScale; ++s) {
        scales << s;
    }
    for (int s = wanted - 1; s >= 1; --s) {
        scales << s;
    }
    return scales;
}

} // namespace

/// A picture file whose size is known from its header and whose pixels are read once, when
/// first asked for.
class Image::Source {
public:
    Source(QString path, QSize pixelSize, qreal scale)
        : m_path(std::move(path)), m_pixelSize(pixelSize), m_scale(scale) {}

    QSize pixelSize() const { return m_pixelSize; }
    bool isLoaded() const { return m_loaded; }

    const QImage& bitmap() {
        if (!m_loaded) {
            // The flag is set before reading, so a file that fails to read is not retried on every
            // call; the null bitmap stays until release().
            m_loaded = true;
            QImageReader reader;
            readAsNamed(reader, m_path);
            m_bitmap = reader.read();
            m_bitmap.setDevicePixelRatio(m_scale);
        }
        return m_bitmap;
    }

    void release() {
        m_loaded = false;
        m_bitmap = QImage();
    }

    /// The source of the picture file at `path`: the one already in use, or a new one when
    /// its header can be read.
    static std::shared_ptr<Source> forFile(const QString& path, qreal scale) {
        // The table holds weak pointers, so it never keeps a Source alive. Once no Image holds a
        // file's Source, the next request reads the header again and replaces the expired entry.
        static QHash<QString, std::weak_ptr<Source>> inUse;
        if (std::shared_ptr<Source> source = inUse.value(path).lock()) {
            return source;
        }
        QImageReader reader;
        readAsNamed(reader, path);
        // If the header cannot be read or gives an empty size, no source is made, and find() moves
        // on to the next folder or type.
        const QSize size = reader.canRead() ? reader.size() : QSize();
        if (size.isEmpty()) {
            return nullptr;
        }
        auto source = std::make_shared<Source>(path, size, scale);
        inUse.insert(path, source);
        return source;
    }

    /// The variant file `name` of `bundle` (PNG or JPEG, at its root or in "images").
    static std::shared_ptr<Source> find(const Bundle& bundle, const QString& name, qreal scale) {
        // The root comes before "images", and within each folder PNG comes before JPEG; the first
        // file whose header reads wins.
        for (const QString& folder : kImageFolders) {
            for (const QString& type : kImageTypes) {
                const QString path = bundle.pathForResource(name, type, folder);
                if (!path.isEmpty()) {
                    if (auto source = forFile(path, scale)) {
                        return source;
                    }
                }
            }
        }
        return nullptr;
    }

private:
    QString m_path;
    QSize m_pixelSize;
    qreal m_scale;
    QImage m_bitmap;
    bool m_loaded = false;
};

// A non-positive scale becomes 1, so size() never divides by zero or by a negative.
Image::Image(QImage bitmap, qreal scale) : m_bitmap(std::move(bitmap)), m_scale(scale > 0 ? scale : 1) {
    m_bitmap.setDevicePixelRatio(m_scale);
}

Image::Image(std::shared_ptr<Source> source, qreal scale) : m_source(std::move(source)), m_scale(scale) {}

bool Image::isLoaded() const {
    return !m_source || m_source->isLoaded();
}

const QImage& Image::bitmap() const {
    return m_source ? m_source->bitmap() : m_bitmap;
}

void Image::releasePixels() const {
    if (m_source) {
        m_source->release();
    }
}

Image Image::named(const QString& name) {
    return named(name, Bundle::mainBundle());
}

Image Image::named(const QString& name, const Bundle& bundle, qreal scale) {
    if (scale <= 0) {
        scale = DeviceProfile::current().scale;
    }
    QString base = name;
    if (base.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        // Only a ".png" suffix is stripped before the scale suffix is added, so "icon.png" at
        // scale 2 looks for "icon@2x".
        base.chop(4);
    }
    for (int variant : scalesToTry(scale)) {
        const QString fileName = variant == 1 ? base : QStringLiteral("%1@%2x").arg(base).arg(variant);
        // The variant becomes the image's scale, so a 60-pixel-wide "@3x" file is 20 points wide.
        if (auto source = Source::find(bundle, fileName, variant)) {
            return Image(std::move(source), variant);
        }
    }
    return {};
}

Image Image::filled(const QColor& color, const QSizeF& size, qreal scale) {
    // Pixel counts round up and are at least 1: a 10.5 by 0 point size at scale 2 gives 21 by 1
    // pixels.
    const QSize pixels(std::max(1, static_cast<int>(std::ceil(size.width() * scale))),
                       std::max(1, static_cast<int>(std::ceil(size.height() * scale))));
    QImage bitmap(pixels, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(color);
    return Image(std::move(bitmap), scale);
}

QSizeF Image::size() const {
    // A bundle picture's size comes from its header, so it is known before its pixels are read.
    return QSizeF(m_source ? m_source->pixelSize() : m_bitmap.size()) / m_scale;
}

Image Image::tinted(const QColor& color) const {
    if (isNull()) {
        return {};
    }
    // The drawing is done on a premultiplied copy, so the original bitmap is left unchanged.
    // SourceIn replaces each pixel's colour but keeps its alpha.
    QImage bitmap = this->bitmap().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&bitmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(), size()), color);
    painter.end();
    Image result(std::move(bitmap), m_scale);
    // The cap insets carry over, so a tinted resizable picture still nine-slices.
    result.m_capInsets = m_capInsets;
    return result;
}

Image Image::resizable(const QMarginsF& capInsets) const {
    Image result = *this;
    result.m_capInsets = capInsets;
    return result;
}

void Image::draw(QPainter& painter, const QRectF& target) const {
    if (isNull() || target.isEmpty()) {
        return;
    }
    if (isResizable()) {
        drawNineSlice(painter, target);
    } else {
        const QImage& pixels = bitmap();
        painter.drawImage(target, pixels, QRectF(QPointF(), QSizeF(pixels.size())));
    }
}

// The corners stay as they are, the edges stretch along one direction, the middle along both.
// Insets larger than the target shrink in proportion so the slices never overlap.
void Image::drawNineSlice(QPainter& painter, const QRectF& target) const {
    const QSizeF pointSize = size();
    // For example, left and right caps of 10 with a target 15 wide give a fit of 0.75. Each side
    // cap is then drawn 7.5 wide and the middle column is empty. The 1e-6 floor avoids dividing by
    // zero on an axis without caps.
    const qreal horizontalFit =
        std::min<qreal>(1, target.width() / std::max<qreal>(1e-6, m_capInsets.left() + m_capInsets.right()));
    const qreal verticalFit =
        std::min<qreal>(1, target.height() / std::max<qreal>(1e-6, m_capInsets.top() + m_capInsets.bottom()));
    const qreal sourceX[] = {0, m_capInsets.left(), pointSize.width() - m_capInsets.right(),
                             pointSize.width()};
    const qreal sourceY[] = {0, m_capInsets.top(), pointSize.height() - m_capInsets.bottom(),
                             pointSize.height()};
    const qreal targetX[] = {target.left(), target.left() + m_capInsets.left() * horizontalFit,
                             target.right() - m_capInsets.right() * horizontalFit, target.right()};
    const qreal targetY[] = {target.top(), target.top() + m_capInsets.top() * verticalFit,
                             target.bottom() - m_capInsets.bottom() * verticalFit, target.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The source edges are in points; multiplying by the scale gives pixels in the bitmap.
            const QRectF source(QPointF(sourceX[column], sourceY[row]) * m_scale,
                                QPointF(sourceX[column + 1], sourceY[row + 1]) * m_scale);
            const QRectF destination(QPointF(targetX[column], targetY[row]),
                                     QPointF(targetX[column + 1], targetY[row + 1]));
            // Empty slices are skipped, such as the middle column when the caps take the whole
            // width.
            if (source.width() > 0 && source.height() > 0 && destination.width() > 0 &&
                destination.height() > 0) {
                painter.drawImage(destination, bitmap(), source);
            }
        }
    }
}

} // namespace kit
