/*
 * Lens effects for the backgrounds. blurred shrinks a copy, runs three horizontal box passes over
 * its rows, transposes it so the same row routine blurs the columns, transposes it back and scales
 * it up to the original size. shaded works pixel by pixel, first moving each colour towards its
 * grey and then multiplying by the brightness. Both return RGB32, so any alpha is dropped.
 */
#include "SoftFocus.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

/// One horizontal box pass of `radius` over every row of a 32-bit opaque image.
void boxRows(QImage& image, int radius) {
    const int width = image.width();
    std::vector<QRgb> row(static_cast<std::size_t>(width));
    const int span = 2 * radius + 1;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::copy(line, line + width, row.begin());
        int red = 0, green = 0, blue = 0;
        auto at = [&](int x) { return row[static_cast<std::size_t>(std::clamp(x, 0, width - 1))]; };
        for (int x = -radius; x <= radius; ++x) {
            red += qRed(at(x));
            green += qGreen(at(x));
            blue += qBlue(at(x));
        }
        for (int x = 0; x < width; ++x) {
            line[x] = qRgb(red / span, green / span, blue / span);
            const QRgb leaving = at(x - radius);
            const QRgb entering = at(x + radius + 1);
            red += qRed(entering) - qRed(leaving);
            green += qGreen(entering) - qGreen(leaving);
            blue += qBlue(entering) - qBlue(leaving);
        }
    }
}

// Rotating 90 degrees clockwise maps (x, y) to (H - 1 - y, x), and the horizontal mirror then
// gives (y, x), a true transpose. Applying it twice restores the original orientation.
QImage transposed(const QImage& image) {
    QTransform turn;
    turn.rotate(90);
    return image.transformed(turn).mirrored(true, false);
}

} // namespace

QImage SoftFocus::blurred(const QImage& image, qreal radius) {
    // Work on a copy small enough that the radius is a few pixels: fast, and smooth once
    // scaled back.
    const qreal reduction = std::max<qreal>(1, radius / 4);
    // Expanding to at least 1 x 1 keeps a tiny image from shrinking to nothing.
    const QSize small = (QSizeF(image.size()) / reduction).toSize().expandedTo(QSize(1, 1));
    QImage work = image.convertToFormat(QImage::Format_RGB32)
                      .scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int passRadius = std::max(1, static_cast<int>(std::lround(radius / reduction / 1.7)));
    for (int pass = 0; pass < 3; ++pass) {
        boxRows(work, passRadius);
    }
    work = transposed(work);
    for (int pass = 0; pass < 3; ++pass) {
        boxRows(work, passRadius);
    }
    work = transposed(work);
    return work.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// The grey uses the Rec. 601 luma weights. For example, with a pixel of (200, 100, 50),
// desaturation 0.2 and brightness 0.6: grey = 124.2, red = 200 + (124.2 - 200) * 0.2 = 184.84,
// times 0.6 = 110.9, which rounds to 111. Results are clamped to 0 to 255, so a brightness above 1
// cannot overflow a channel.
QImage SoftFocus::shaded(const QImage& image, qreal brightness, qreal desaturation) {
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const qreal red = qRed(line[x]);
            const qreal green = qGreen(line[x]);
            const qreal blue = qBlue(line[x]);
            const qreal grey = 0.299 * red + 0.587 * green + 0.114 * blue;
            auto channel = [&](qreal value) {
                const qreal mixed = value + (grey - value) * desaturation;
                return std::clamp(static_cast<int>(std::lround(mixed * brightness)), 0, 255);
            };
            line[x] = qRgb(channel(red), channel(green), channel(blue));
        }
    }
    return result;
}
