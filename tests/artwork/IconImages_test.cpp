// Every public image method of the artwork catalogue, rendered with brand objects whose roles
// are all distinct colours.
#include "ArtworkTestSupport.h"

#include "artwork/icons/ORVImage.h"
#include "support/ArtworkCatalogue.h"

#include <cmath>

using namespace artworktest;
using artworkcatalogue::Entry;
using artworkcatalogue::kClear;
using artworkcatalogue::Probe;

namespace artworkcatalogue {
// gtest prints an Entry parameter through this function, which it finds by argument-dependent
// lookup because it sits in the Entry's namespace; only the name is shown in failure messages.
void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.name.toStdString();
}
} // namespace artworkcatalogue

namespace {

// The mean difference of coverage between `small` and `large` shrunk to its size by averaging
// each 2x2 block, in 255ths.
double meanCoverageDifference(const QImage& small, const QImage& large) {
    const QImage a = small.convertToFormat(QImage::Format_ARGB32);
    const QImage b = large.convertToFormat(QImage::Format_ARGB32);
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Sums the alpha of the 2x2 block of `large` under this pixel, so `large` must be
            // twice `small` in each dimension. For example, alphas 255, 255, 0 and 0 sum to 510,
            // averaging 127.5, and a coarse pixel of 128 adds 0.5.
            const int block = qAlpha(b.pixel(2 * x, 2 * y)) + qAlpha(b.pixel(2 * x + 1, 2 * y)) +
                              qAlpha(b.pixel(2 * x, 2 * y + 1)) + qAlpha(b.pixel(2 * x + 1, 2 * y + 1));
            total += std::abs(qAlpha(a.pixel(x, y)) - block / 4.0);
        }
    }
    return total / (a.width() * a.height());
}

} // namespace

class IconImage : public testing::TestWithParam<Entry> {};

TEST_P(IconImage, HasItsSizeAtTheDeviceScale) {
    const Entry& icon = GetParam();
    installBrand(1);
    // Each scale renders afresh. The expected pixel size is the point size times the scale,
    // rounded by toSize: 24x24 at 3 gives 72x72.
    for (const qreal scale : {2.0, 3.0}) {
        useDeviceScale(scale);
        const QImage image = icon.make();
        EXPECT_EQ(image.devicePixelRatio(), scale);
        EXPECT_EQ(image.size(), (icon.size * scale).toSize());
    }
}

TEST_P(IconImage, ShowsOnlyItsColoursWithItsHolesClear) {
    const Entry& icon = GetParam();
    for (const int seed : {1, 2}) {
        installBrand(seed);
        for (const qreal scale : {2.0, 3.0}) {
            useDeviceScale(scale);
            const QImage image = icon.make();
            const QList<QColor> colours = icon.colours();
            // Shaded entries skip the whole-image colour check, but their probes below are still
            // checked.
            if (!icon.shaded) {
                EXPECT_TRUE(showsOnly(image, colours)) << "brand " << seed << ", scale " << scale;
            }
            for (const Probe& probe : icon.probes) {
                const QColor pixel = pixelAt(image, probe.at);
                // A kClear probe must be fully transparent. Any other probe indexes into
                // `colours`, whose order the entry defines.
                if (probe.colour == kClear) {
                    EXPECT_EQ(pixel.alpha(), 0) << "at (" << probe.at.x() << ", " << probe.at.y() << ")";
                } else {
                    // Translucent parts come out within rounding of their alpha.
                    EXPECT_NEAR(pixel.alpha(), probe.alpha, probe.alpha == 255 ? 0 : 2)
                        << "at (" << probe.at.x() << ", " << probe.at.y() << ")";
                    EXPECT_TRUE(sameColour(pixel, colours.at(probe.colour)))
                        << "at (" << probe.at.x() << ", " << probe.at.y() << ")";
                }
            }
        }
    }
}

TEST_P(IconImage, AgreesWithItselfDrawnTwiceAsFine) {
    const Entry& icon = GetParam();
    installBrand(1);
    useDeviceScale(2);
    const QImage coarse = icon.make();
    useDeviceScale(4);
    const QImage fine = icon.make();
    // The mean is in 255ths of coverage per coarse pixel, so 4.0 allows a small spread of
    // antialiasing differences but no misplaced shape.
    EXPECT_LT(meanCoverageDifference(coarse, fine), 4.0);
}

TEST_P(IconImage, KeepsItsOwnColoursInBarsOnlyWhereItMustNotBeTinted) {
    const Entry& icon = GetParam();
    installBrand(1);
    // The expected mode comes only from the entry's flag, so a catalogue entry and its image
    // method must agree.
    const ORVImage::RenderingMode expected =
        icon.alwaysOriginal ? ORVImage::RenderingMode::AlwaysOriginal : ORVImage::RenderingMode::Automatic;
    EXPECT_EQ(ORVImage::renderingMode(icon.make()), expected);
}

TEST_P(IconImage, KeepsItsInkWithinHalfACanvasUnitOfItsBounds) {
    const Entry& icon = GetParam();
    if (icon.inkBounds.isEmpty()) {
        GTEST_SKIP() << "no freeform bounds";
    }
    installBrand(1);
    constexpr qreal kScale = 4;
    useDeviceScale(kScale);
    const QSizeF nominal = icon.nominalSize.isEmpty() ? icon.size : icon.nominalSize;
    // For example, a size and nominal width of 24 at scale 4 give 4 * 24 / 48 = 2 pixels per
    // canvas unit. A nominal width larger than the size lowers this in proportion.
    const qreal pixelsPerUnit = kScale * icon.size.width() / (2 * nominal.width());
    const QRectF ink = inkBoundsInCanvasUnits(icon.make(), pixelsPerUnit);
    // At 2 pixels per unit this is 0.5 + 0.25 = 0.75 units.
    const qreal tolerance = 0.5 + 0.5 / pixelsPerUnit; // half a unit, and half a pixel
    EXPECT_NEAR(ink.left(), icon.inkBounds.left(), tolerance);
    EXPECT_NEAR(ink.top(), icon.inkBounds.top(), tolerance);
    EXPECT_NEAR(ink.right(), icon.inkBounds.right(), tolerance);
    EXPECT_NEAR(ink.bottom(), icon.inkBounds.bottom(), tolerance);
}

// Each entry's name becomes its test's name suffix, so names must be unique and usable as gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(EveryPublicImageMethod, IconImage, testing::ValuesIn(artworkcatalogue::catalogue()),
                         [](const testing::TestParamInfo<Entry>& info) {
                             return info.param.name.toStdString();
                         });
