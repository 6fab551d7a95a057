#include "kit/ui/controls/Image.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/DeviceProfile.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr int kLargestScale = 3;
const QStringList kImageTypes = {QStringLiteral("png"), QStringLiteral("jpg")};
const QStringList kImageFolders = {QString(), QStringLiteral("images")};

/// The scales to look for, best first, for a device of `scale`.
QList<int> scalesToTry(qreal scale) {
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

QImage loadVariant(const Bundle& bundle, const QString& name) {
    for (const QString& folder : kImageFolders) {
        for (const QString& type : kImageTypes) {
            const QByteArray data = bundle.dataForResource(name, type, folder);
            if (!data.isEmpty()) {
                QImage image;
                if (image.loadFromData(data)) {
                    return image;
                }
            }
        }
    }
    return {};
}

} // namespace

Image::Image(QImage bitmap, qreal scale) : m_bitmap(std::move(bitmap)), m_scale(scale > 0 ? scale : 1) {
    m_bitmap.setDevicePixelRatio(m_scale);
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
        base.chop(4);
    }
    for (int variant : scalesToTry(scale)) {
        const QString fileName = variant == 1 ? base : QStringLiteral("%1@%2x").arg(base).arg(variant);
        QImage bitmap = loadVariant(bundle, fileName);
        if (!bitmap.isNull()) {
            return Image(std::move(bitmap), variant);
        }
    }
    return {};
}

Image Image::filled(const QColor& color, const QSizeF& size, qreal scale) {
    const QSize pixels(std::max(1, static_cast<int>(std::ceil(size.width() * scale))),
                       std::max(1, static_cast<int>(std::ceil(size.height() * scale))));
    QImage bitmap(pixels, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(color);
    return Image(std::move(bitmap), scale);
}

QSizeF Image::size() const {
    return QSizeF(m_bitmap.size()) / m_scale;
}

Image Image::tinted(const QColor& color) const {
    if (isNull()) {
        return {};
    }
    QImage bitmap = m_bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&bitmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(), size()), color);
    painter.end();
    Image result(std::move(bitmap), m_scale);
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
        painter.drawImage(target, m_bitmap, QRectF(QPointF(), QSizeF(m_bitmap.size())));
    }
}

// The corners stay as they are, the edges stretch along one direction, the middle along both.
// Insets larger than the target shrink in proportion so the slices never overlap.
void Image::drawNineSlice(QPainter& painter, const QRectF& target) const {
    const QSizeF pointSize = size();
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
            const QRectF source(QPointF(sourceX[column], sourceY[row]) * m_scale,
                                QPointF(sourceX[column + 1], sourceY[row + 1]) * m_scale);
            const QRectF destination(QPointF(targetX[column], targetY[row]),
                                     QPointF(targetX[column + 1], targetY[row + 1]));
            if (source.width() > 0 && source.height() > 0 && destination.width() > 0 &&
                destination.height() > 0) {
                painter.drawImage(destination, m_bitmap, source);
            }
        }
    }
}

} // namespace kit
