/*
 * Gives artwork tests a brand, a brand config and a device scale to render with, then tools to
 * read the result: one pixel at a logical point, whether all solid pixels show only given colours,
 * the inked bounds in canvas units, and whether nothing is drawn. Each reader converts the image
 * to ARGB32 before reading pixels. Colours match within a small per-channel tolerance, and colour
 * checks skip faint and edge pixels where antialiasing mixes colours.
 */
#include "ArtworkTestSupport.h"

#include "core/ORVClientConfigManager.h"
#include "core/OrvantaLibrary.h"

#include "kit/ui/DeviceProfile.h"

#include <cmath>

namespace artworktest {

namespace {

// Largest per-channel difference, inclusive, that still counts as the same colour.
constexpr int kChannelTolerance = 6;
// Pixels with alpha below this are less than half covered and are left out of colour checks.
constexpr int kHalfCovered = 128;

} // namespace

// The seed and lightness go to a DistinctBrand that becomes the library's delegate.
void installBrand(int seed, bool lightApp) {
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<DistinctBrand>(seed, lightApp));
}

void configureBrand(const QString& brand) {
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(QJsonObject{{"Brand", brand}});
}

void useDeviceScale(qreal scale) {
    // Starts from the default profile so only the scale differs.
    kit::DeviceProfile profile = kit::DeviceProfile::defaultProfile();
    profile.scale = scale;
    kit::DeviceProfile::setCurrent(profile);
}

QColor pixelAt(const QImage& image, const QPointF& point) {
    // Logical points are multiplied by the image's device pixel ratio and floored: at ratio 2 the
    // point (1.5, 0.25) reads pixel (3, 0).
    const qreal scale = image.devicePixelRatio();
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    return plain.pixelColor(static_cast<int>(std::floor(point.x() * scale)),
                            static_cast<int>(std::floor(point.y() * scale)));
}

// Alpha is not compared, only red, green and blue.
bool sameColour(const QColor& actual, const QColor& expected) {
    return std::abs(actual.red() - expected.red()) <= kChannelTolerance &&
           std::abs(actual.green() - expected.green()) <= kChannelTolerance &&
           std::abs(actual.blue() - expected.blue()) <= kChannelTolerance;
}

namespace {

// Whether a neighbour of (x, y) differs: antialiased edges mix two colours, so only pixels
// inside a shape show one of them.
bool onAnEdge(const QImage& image, int x, int y) {
    const QRgb centre = image.pixel(x, y);
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        // Neighbours outside the image are skipped, so border pixels compare with fewer sides.
        if (!image.valid(x + dx, y + dy)) {
            continue;
        }
        const QRgb other = image.pixel(x + dx, y + dy);
        if (std::abs(qRed(centre) - qRed(other)) > kChannelTolerance ||
            std::abs(qGreen(centre) - qGreen(other)) > kChannelTolerance ||
            std::abs(qBlue(centre) - qBlue(other)) > kChannelTolerance ||
            std::abs(qAlpha(centre) - qAlpha(other)) > kChannelTolerance) {
            return true;
        }
    }
    return false;
}

} // namespace

testing::AssertionResult showsOnly(const QImage& image, const QList<QColor>& colours) {
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QColor pixel = plain.pixelColor(x, y);
            // An image whose pixels are all skipped passes.
            if (pixel.alpha() < kHalfCovered || onAnEdge(plain, x, y)) {
                continue;
            }
            const bool expected = std::any_of(colours.begin(), colours.end(), [&](const QColor& colour) {
                return sameColour(pixel, colour);
            });
            // The first pixel matching none of the colours fails the check with its position and
            // ARGB hex value.
            if (!expected) {
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << pixel.name(QColor::HexArgb).toStdString();
            }
        }
    }
    return testing::AssertionSuccess();
}

QRectF inkBoundsInCanvasUnits(const QImage& image, qreal pixelsPerUnit) {
    // Alpha of 16 or more counts as ink, so the faintest antialiasing fringe is ignored.
    constexpr int kAnyInk = 16;
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    int left = plain.width();
    int top = plain.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (qAlpha(plain.pixel(x, y)) >= kAnyInk) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // right stays -1 when no pixel has ink, giving an empty rect.
    if (right < 0) {
        return {};
    }
    // Width adds one because right is the last inked column: ink in columns 4 to 7 at 2 pixels per
    // unit gives left 2 and width 2.
    return {left / pixelsPerUnit, top / pixelsPerUnit, (right + 1 - left) / pixelsPerUnit,
            (bottom + 1 - top) / pixelsPerUnit};
}

bool isFullyTransparent(const QImage& image) {
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            // Any alpha at all, however faint, counts as drawn.
            if (qAlpha(plain.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace artworktest
