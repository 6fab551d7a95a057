// The processor logos, the add-cards fan and the teaser cards as images: their fitted sizes,
// the pixels their designs promise, and that nothing but the size changes them.
#include "PaymentArtworkTesting.h"

#include "../ArtworkTestSupport.h"
#include "artwork/payments/ORVAddCardsImage.h"
#include "artwork/payments/ORVBTLogo.h"
#include "artwork/payments/ORVLettering.h"
#include "artwork/payments/ORVPayPalLogoWithText.h"
#include "artwork/payments/ORVPaymentFigures.h"
#include "artwork/payments/ORVStripeLogo.h"
#include "artwork/payments/ORVTeaserCard.h"
#include "artwork/payments/ORVTeaserCardTwo.h"
#include "core/OrvantaLibrary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace paymentartwork;

namespace {

// Used below as a width that is not a number.
constexpr qreal kNaN = std::numeric_limits<qreal>::quiet_NaN();

// Looks a picture up by name in pictures(). An unknown name records a non-fatal failure and
// returns a value-initialised Picture.
Picture picture(const char* name) {
    for (const Picture& each : pictures()) {
        if (QLatin1String(each.name) == QLatin1String(name)) {
            return each;
        }
    }
    ADD_FAILURE() << "no picture " << name;
    return {};
}

// Replaces the library's delegate with a DistinctBrand built from the seed, so two seeds give two
// different brands.
void installBrand(int seed) {
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<artworktest::DistinctBrand>(seed));
}

// The image at one device pixel per canvas unit: twice its nominal size at scale 1.
QImage inCanvasUnits(const Picture& each) {
    // At device scale 1 a logical unit is one pixel, and the canvas is twice the nominal size; a
    // nominal 40x24 fan becomes 80x48 pixels.
    useDeviceScale(1);
    return each.make(each.nominal * 2).convertToFormat(QImage::Format_ARGB32);
}

// Only alpha 0 counts as clear, so a partly covered edge pixel counts as ink.
bool isClear(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).alpha() == 0;
}

bool rowHasInk(const QImage& image, int y) {
    for (int x = 0; x < image.width(); ++x) {
        if (!isClear(image, x, y)) {
            return true;
        }
    }
    return false;
}

bool columnHasInk(const QImage& image, int x) {
    for (int y = 0; y < image.height(); ++y) {
        if (!isClear(image, x, y)) {
            return true;
        }
    }
    return false;
}

// The middle of the counter (the second figure) of a letter fitted into `box`.
QPoint counterOf(ORVLettering::Face face, char letter, const QRectF& box) {
    // The letter's path is fitted into box; its second subpath is taken to be the counter.
    const QPainterPath path = ORVPaymentFigures::letter(face, letter, 0, box);
    const QList<QPolygonF> figures = path.toSubpathPolygons();
    // Non-fatal: with fewer than two subpaths, value(1) gives an empty polygon and the point comes
    // back as (0, 0).
    EXPECT_GE(figures.size(), 2);
    return figures.value(1).boundingRect().center().toPoint();
}

// Compares 8-bit channels, alpha included, each within tolerance steps.
bool near(const QColor& actual, const QColor& expected, int tolerance = 3) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance &&
           std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

} // namespace

// A maximum size passed to a picture, in logical units, and the size the picture is expected to
// fit into it.
struct FitRow {
    const char* picture;
    QSizeF requested;
    QSizeF fitted;
};

// Lets gtest print a parameter as, for example, TeaserCard 78x78.
std::ostream& operator<<(std::ostream& out, const FitRow& row) {
    return out << row.picture << " " << row.requested.width() << "x" << row.requested.height();
}

class FittedSize : public testing::TestWithParam<FitRow> {};

TEST_P(FittedSize, FillsTheRequestedBoxAlongOneSide) {
    const FitRow row = GetParam();
    for (const qreal scale : {2.0, 3.0}) {
        // Checked at two device scales, so the fitted logical size is verified in more than one
        // pixel count.
        useDeviceScale(scale);
        const QImage image = picture(row.picture).make(row.requested);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.devicePixelRatio(), scale);
        // The pixel size is the fitted size times the scale, rounded up. The 1e-6 keeps an exact
        // product such as 86 x 2 = 172 from rounding up to 173 through float error. For TeaserCard
        // at 78x78, the width is 78 x 39 / 67 ≈ 45.40, which gives 91 pixels at scale 2.
        EXPECT_EQ(image.width(), static_cast<int>(std::ceil(row.fitted.width() * scale - 1e-6)));
        EXPECT_EQ(image.height(), static_cast<int>(std::ceil(row.fitted.height() * scale - 1e-6)));
    }
}

// Each picture is tried with boxes that are too wide, too narrow, exact and square. The Stripe
// logo comes out at 106x26 whatever is asked.
INSTANTIATE_TEST_SUITE_P(
    EachPicture, FittedSize,
    testing::Values(
        FitRow{"PayPalLogoWithText", {300, 44}, {172, 44}}, FitRow{"PayPalLogoWithText", {86, 44}, {86, 22}},
        FitRow{"PayPalLogoWithText", {344, 88}, {344, 88}},
        FitRow{"PayPalLogoWithText", {320, 60}, {60 * 172.0 / 44, 60}},
        FitRow{"BTLogo", {200, 26}, {200, 26}}, FitRow{"StripeLogo", {500, 500}, {106, 26}},
        FitRow{"StripeLogo", {10, 10}, {106, 26}}, FitRow{"AddCardsImage", {40, 24}, {40, 24}},
        FitRow{"AddCardsImage", {80, 24}, {40, 24}}, FitRow{"AddCardsImage", {20, 24}, {20, 12}},
        FitRow{"AddCardsImage", {100, 100}, {100, 60}}, FitRow{"TeaserCard", {78, 78}, {78 * 39.0 / 67, 78}},
        FitRow{"TeaserCard", {39, 200}, {39, 67}}, FitRow{"TeaserCard", {78, 134}, {78, 134}},
        FitRow{"TeaserCard", {100, 100}, {100 * 39.0 / 67, 100}},
        FitRow{"TeaserCardTwo", {76, 76}, {76 * 38.0 / 58, 76}}, FitRow{"TeaserCardTwo", {38, 200}, {38, 58}},
        FitRow{"TeaserCardTwo", {76, 116}, {76, 116}},
        FitRow{"TeaserCardTwo", {100, 100}, {100 * 38.0 / 58, 100}}));

TEST(PaymentArtwork, TheMethodsWithoutASizeGiveTheNominalSize) {
    useDeviceScale(2);
    EXPECT_EQ(ORVTeaserCard::image().deviceIndependentSize(), QSizeF(39, 67));
    EXPECT_EQ(ORVTeaserCardTwo::image().deviceIndependentSize(), QSizeF(38, 58));
    EXPECT_EQ(ORVStripeLogo::image().deviceIndependentSize(), QSizeF(106, 26));
}

TEST(PaymentArtwork, AnUnusableMaximumSizeGivesNoImage) {
    useDeviceScale(2);
    for (const Picture& each : pictures()) {
        if (QLatin1String(each.name) == QLatin1String("StripeLogo")) {
            continue; // takes no size
        }
        // A zero size, a zero width, a negative width and a NaN width must each give a null image.
        for (const QSizeF& size : {QSizeF(0, 0), QSizeF(0, 24), QSizeF(-40, 24), QSizeF(kNaN, 24)}) {
            EXPECT_TRUE(each.make(size).isNull()) << each.name << " " << size.width() << "x" << size.height();
        }
    }
}

TEST(PaymentArtwork, NothingButTheSizeChangesAPicture) {
    useDeviceScale(2);
    for (const Picture& each : pictures()) {
        // The same picture is made twice under brand 1 and once under brand 2, and all three
        // images must be equal.
        installBrand(1);
        const QImage first = each.make(each.nominal);
        const QImage again = each.make(each.nominal);
        installBrand(2);
        const QImage otherBrand = each.make(each.nominal);
        EXPECT_EQ(first, again) << each.name;
        EXPECT_EQ(first, otherBrand) << each.name;
    }
}

TEST(PaymentArtwork, APictureAgreesWithItselfAtTwoSizes) {
    for (const Picture& each : pictures()) {
        if (QLatin1String(each.name) == QLatin1String("StripeLogo")) {
            continue; // one size only
        }
        useDeviceScale(4);
        const QImage fine = each.make(each.nominal).convertToFormat(QImage::Format_ARGB32);
        useDeviceScale(1);
        // Four times the nominal size at scale 1 has the same pixel count as the nominal size at
        // scale 4, so the two images are compared pixel for pixel.
        const QImage large = each.make(each.nominal * 4).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(fine.size(), large.size()) << each.name;
        qint64 difference = 0;
        for (int y = 0; y < fine.height(); ++y) {
            for (int x = 0; x < fine.width(); ++x) {
                difference += std::abs(qAlpha(fine.pixel(x, y)) - qAlpha(large.pixel(x, y)));
            }
        }
        // With integer division, a mean below 1 means the summed alpha differences are fewer than
        // the pixel count.
        EXPECT_LT(difference / (fine.width() * fine.height()), 1) << each.name;
    }
}

TEST(PaymentArtwork, ThePayPalLogoIsClearOutsideItsShapesAndCutAtTheBottom) {
    const QImage logo = inCanvasUnits(picture("PayPalLogoWithText"));
    ASSERT_EQ(logo.size(), QSize(344, 88));
    // The gap between monogram and wordmark, and the ground above the letters.
    for (int x = 75; x <= 102; ++x) {
        EXPECT_FALSE(columnHasInk(logo, x)) << "column " << x;
    }
    for (const QPoint& point : {QPoint(200, 10), QPoint(340, 5), QPoint(160, 15), QPoint(1, 87)}) {
        EXPECT_TRUE(isClear(logo, point.x(), point.y())) << point.x() << ", " << point.y();
    }
    // The counters of the P's and a's.
    using Face = ORVLettering::Face;
    using ORVPaymentFigures::box;
    for (const QPoint& counter : {counterOf(Face::SansBoldSlanted, 'P', box(236.8, 23.3, 281.9, 75.7)),
                                  counterOf(Face::SansBoldSlanted, 'P', box(103.3, 23.3, 148.4, 75.7)),
                                  counterOf(Face::SansBoldSlanted, 'a', box(145.8, 39.9, 189.7, 76.6)),
                                  counterOf(Face::SansBoldSlanted, 'a', box(279.3, 39.9, 323.2, 76.6))}) {
        EXPECT_TRUE(isClear(logo, counter.x(), counter.y())) << counter.x() << ", " << counter.y();
    }
    // The y's descender and the front P's foot run into the last row.
    EXPECT_FALSE(isClear(logo, 198, 87));
    EXPECT_FALSE(isClear(logo, 26, 87));
    EXPECT_TRUE(near(logo.pixelColor(120, 30), rgba(0.11, 0.163, 0.426))) << "the first P, dark blue";
    EXPECT_TRUE(near(logo.pixelColor(335, 60), rgba(0.1, 0.533, 0.806))) << "the l, light blue";
}

TEST(PaymentArtwork, TheBraintreeBadgeHasNoClearPixelAndCharcoalCounters) {
    const QColor charcoal = rgba(0.185, 0.178, 0.199);
    // No pixel may be transparent at any of the three device scales.
    for (const qreal scale : {1.0, 2.0, 3.0}) {
        useDeviceScale(scale);
        const QImage badge = ORVBTLogo::imageWithMaxSize({200, 26}).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < badge.height(); ++y) {
            for (int x = 0; x < badge.width(); ++x) {
                ASSERT_EQ(badge.pixelColor(x, y).alpha(), 255) << x << ", " << y << " at scale " << scale;
            }
        }
    }
    const QImage badge = inCanvasUnits(picture("BTLogo"));
    const QPoint counter =
        counterOf(ORVLettering::Face::MonoBold, 'a', ORVPaymentFigures::box(59.5, 22.5, 71.7, 34.9));
    EXPECT_TRUE(near(badge.pixelColor(counter), charcoal)) << "the a's counter";
    // (5, 26) lies on the white frame line between the charcoal insets at 4 and 6.
    EXPECT_TRUE(near(badge.pixelColor(5, 26), QColor(Qt::white))) << "the frame line";
}

TEST(PaymentArtwork, TheStripeBadgeIsClearOnlyInItsCornersWithBlackCounters) {
    useDeviceScale(2);
    const QImage badge = ORVStripeLogo::image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(badge.size(), QSize(212, 52));
    for (int y = 0; y < badge.height(); ++y) {
        for (int x = 0; x < badge.width(); ++x) {
            // The four 14x14 corner squares are left out; every other pixel must be opaque.
            const bool inCorner = (x < 14 || x >= 198) && (y < 14 || y >= 38);
            if (!inCorner) {
                ASSERT_EQ(badge.pixelColor(x, y).alpha(), 255) << x << ", " << y;
            }
        }
    }
    for (const QPoint& corner : {QPoint(0, 0), QPoint(211, 0), QPoint(0, 51), QPoint(211, 51)}) {
        EXPECT_TRUE(isClear(badge, corner.x(), corner.y()));
    }
    const QPoint counter =
        counterOf(ORVLettering::Face::SansBold, 'p', ORVPaymentFigures::box(168.88, 20.54, 180.95, 39.82));
    EXPECT_TRUE(near(badge.pixelColor(counter), QColor(Qt::black))) << "the p's counter";
}

TEST(PaymentArtwork, TheAddCardsFanLeavesTheGroundAroundItClear) {
    const QImage fan = inCanvasUnits(picture("AddCardsImage"));
    ASSERT_EQ(fan.size(), QSize(80, 48));
    for (const QPoint& point : {QPoint(2, 2), QPoint(78, 2), QPoint(40, 46)}) {
        EXPECT_TRUE(isClear(fan, point.x(), point.y())) << point.x() << ", " << point.y();
    }
    EXPECT_TRUE(columnHasInk(fan, 0)) << "card 1 touches the left edge";
    EXPECT_TRUE(columnHasInk(fan, 79)) << "card 4 touches the right edge";
    // Card 3 is the Visa card, whose fill starts at y 0.0.
    EXPECT_FALSE(isClear(fan, 42, 0)) << "card 3's top corner is cut by the top edge";
}

TEST(PaymentArtwork, TheTeaserCardsKeepToTheirExtents) {
    const QImage teaser = inCanvasUnits(picture("TeaserCard"));
    ASSERT_EQ(teaser.size(), QSize(78, 134));
    // The first teaser must leave its top and bottom rows and its left column fully clear.
    EXPECT_FALSE(rowHasInk(teaser, 0));
    EXPECT_FALSE(rowHasInk(teaser, 133));
    EXPECT_FALSE(columnHasInk(teaser, 0));
    for (int y = 0; y < teaser.height(); ++y) {
        // The last column may be only partly covered, below alpha 230, in every row.
        ASSERT_LT(teaser.pixelColor(77, y).alpha(), 230)
            << "the last column is at most partly covered, at " << y;
    }
    EXPECT_TRUE(rowHasInk(teaser, 1) || rowHasInk(teaser, 2));

    const QImage second = inCanvasUnits(picture("TeaserCardTwo"));
    ASSERT_EQ(second.size(), QSize(76, 116));
    // Unlike the first teaser, the second must reach all four edges.
    EXPECT_TRUE(rowHasInk(second, 0)) << "top";
    EXPECT_TRUE(rowHasInk(second, 115)) << "bottom";
    EXPECT_TRUE(columnHasInk(second, 0)) << "left";
    EXPECT_TRUE(columnHasInk(second, 75)) << "right";
}
