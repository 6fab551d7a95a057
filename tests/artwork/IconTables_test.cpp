// The icons' choices by brand, by add-on key and by requested size, and how translucent colours
// add up.
#include "ArtworkTestSupport.h"

#include "artwork/icons/ORVArrowInCircleImage.h"
#include "artwork/icons/ORVBigAddonImage.h"
#include "artwork/icons/ORVCarOnMap.h"
#include "artwork/icons/ORVCheckBoxImage.h"
#include "artwork/icons/ORVLargeOrderStatusIcon.h"
#include "artwork/icons/ORVSearchCarImage.h"
#include "artwork/icons/ORVStarImage.h"
#include "artwork/icons/ORVTeaserCircleArrow.h"
#include "artwork/payments/ORVScanCardImage.h"
#include "core/OrvantaLibrary.h"

#include <cmath>
#include <functional>

using namespace artworktest;

namespace {

// Calls the given getter on the currently installed library delegate. Because of this, the
// expected colour follows whichever brand seed is installed when the call is made.
QColor role(QColor (OrvantaLibraryDelegate::*which)() const) {
    return (OrvantaLibrary::delegate()->*which)();
}

// `brand` is the name passed to `configureBrand`. `expected` is a function, so it is evaluated
// only after `installBrand` and reads that delegate's colours.
struct BrandCase {
    const char* name;
    const char* brand;
    std::function<QImage()> make;
    QPointF probe;
    std::function<QColor()> expected;
};

std::ostream& operator<<(std::ostream& out, const BrandCase& c) {
    return out << c.name;
}

const auto kActive = [] { return ORVLargeOrderStatusIcon::activeIcon(); };
// A point inside the active icon's arrow, in points.
const QPointF kActiveArrow(30, 29);
const auto kArrowInCircle = [] { return ORVArrowInCircleImage::image(); };
// A point on the arrow-in-circle's disc.
const QPointF kArrowInCircleDisc(9, 3);
const auto kSearchCar = [] { return ORVSearchCarImage::image(); };
// A point on the search car image's wall, half a point from its left edge.
const QPointF kSearchCarWall(0.5, 20);

} // namespace

class IconByBrand : public testing::TestWithParam<BrandCase> {};

TEST_P(IconByBrand, TakesTheColourOfItsBrand) {
    const BrandCase& c = GetParam();
    useDeviceScale(2);
    configureBrand(QString::fromLatin1(c.brand));
    // The test runs with two seeds. A fixed-colour expectation must hold under both, while a role
    // expectation is compared with each installed delegate's own colour.
    for (const int seed : {1, 2}) {
        installBrand(seed);
        const QColor pixel = pixelAt(c.make(), c.probe);
        EXPECT_EQ(pixel.alpha(), 255);
        EXPECT_TRUE(sameColour(pixel, c.expected())) << pixel.name().toStdString() << ", brand " << seed;
    }
}

// The same icon takes a fixed colour for some brands and a delegate role for others. For example,
// the active arrow is a fixed blue for dunstave but the primary button colour for brisvane and
// gondrel.
INSTANTIATE_TEST_SUITE_P(
    ActiveArrowArrowInCircleAndSearchCar, IconByBrand,
    testing::Values(BrandCase{"ActiveDunstave", "dunstave", kActive, kActiveArrow,
                              [] { return QColor(6, 129, 209); }},
                    BrandCase{"ActiveBrisvane", "brisvane", kActive, kActiveArrow,
                              [] { return role(&OrvantaLibraryDelegate::primaryButtonColor); }},
                    BrandCase{"ActiveGondrel", "gondrel", kActive, kActiveArrow,
                              [] { return role(&OrvantaLibraryDelegate::primaryButtonColor); }},
                    BrandCase{"ArrowInCircleBrisvane", "brisvane", kArrowInCircle, kArrowInCircleDisc,
                              [] { return QColor(0x07, 0x7A, 0x22); }},
                    BrandCase{"ArrowInCircleVelmora", "velmora", kArrowInCircle, kArrowInCircleDisc,
                              [] { return QColor(0x07, 0x7A, 0x22); }},
                    BrandCase{"ArrowInCircleDunstave", "dunstave", kArrowInCircle, kArrowInCircleDisc,
                              [] { return role(&OrvantaLibraryDelegate::primaryIconColorDark); }},
                    BrandCase{"SearchCarDunstave", "dunstave", kSearchCar, kSearchCarWall,
                              [] { return role(&OrvantaLibraryDelegate::primaryButtonColor); }},
                    BrandCase{"SearchCarGondrel", "gondrel", kSearchCar, kSearchCarWall,
                              [] { return role(&OrvantaLibraryDelegate::titleBarColor); }},
                    BrandCase{"SearchCarBrisvane", "brisvane", kSearchCar, kSearchCarWall,
                              [] { return QColor(Qt::white); }}),
    [](const testing::TestParamInfo<BrandCase>& info) { return info.param.name; });

namespace {

struct AddonCase {
    const char* name;
    QString key;
    bool selected;
    // An empty function means the key is expected to give a null image.
    std::function<QImage()> expected; // empty: a null image
};

std::ostream& operator<<(std::ostream& out, const AddonCase& c) {
    return out << c.name;
}

} // namespace

class AddonKey : public testing::TestWithParam<AddonCase> {};

// A recognised key must return exactly the image its dedicated factory draws for the same selected
// state.
TEST_P(AddonKey, OnlyTheExactKeysGiveAPicture) {
    const AddonCase& c = GetParam();
    useDeviceScale(2);
    installBrand(1);
    const QImage image = ORVBigAddonImage::imageForAddonWithName(c.key, c.selected);
    if (c.expected) {
        EXPECT_EQ(image, c.expected());
        EXPECT_FALSE(image.isNull());
    } else {
        EXPECT_TRUE(image.isNull());
        EXPECT_EQ(image.size(), QSize(0, 0));
    }
}

// Keys are matched case-sensitively. The lowercase "stationwagon", an empty key and a null key all
// give a null 0x0 image.
INSTANTIATE_TEST_SUITE_P(
    ComparedExactly, AddonKey,
    testing::Values(AddonCase{"StationWagonSelected", QStringLiteral("StationWagon"), true,
                              [] { return ORVBigAddonImage::stationWagonImageSelected(true); }},
                    AddonCase{"StationWagonUnselected", QStringLiteral("StationWagon"), false,
                              [] { return ORVBigAddonImage::stationWagonImageSelected(false); }},
                    AddonCase{"FossilFree", QStringLiteral("FossilFree"), false,
                              [] { return ORVBigAddonImage::fossilFreeImageSelected(false); }},
                    AddonCase{"LowerCase", QStringLiteral("stationwagon"), true, {}},
                    AddonCase{"Empty", QStringLiteral(""), true, {}},
                    AddonCase{"None", QString(), false, {}}),
    [](const testing::TestParamInfo<AddonCase>& info) { return info.param.name; });

namespace {

// `fitted` is in points. The rendered image is expected to be `fitted` times the device scale of
// 2, rounded up to whole pixels.
struct FitCase {
    const char* name;
    std::function<QImage(const QSizeF&)> make;
    QSizeF requested;
    QSizeF fitted;
};

std::ostream& operator<<(std::ostream& out, const FitCase& c) {
    return out << c.name;
}

const auto kStar = [](const QSizeF& size) { return ORVStarImage::checkedStarWithMaxSize(size); };
const auto kCar = [](const QSizeF& size) {
    return ORVCarOnMap::imageWithMaxSize(size, Qt::white, Qt::black);
};
const auto kCheckBox = [](const QSizeF& size) { return ORVCheckBoxImage::checkedCheckboxWithSize(size); };
const auto kCamera = [](const QSizeF& size) { return ORVScanCardImage::imageWithMaxSize(size); };

} // namespace

class IconFit : public testing::TestWithParam<FitCase> {};

TEST_P(IconFit, FillsTheRequestedBoxAlongOneSide) {
    const FitCase& c = GetParam();
    useDeviceScale(2);
    installBrand(1);
    const QImage image = c.make(c.requested);
    // Subtracting 1e-6 before `ceil` keeps an exact product such as 22 × 2 = 44 from rounding up
    // to 45 through float error. Camera24x24 gives 24 × 18 / 23 ≈ 18.78 points, so 37.57 pixels
    // round up to 38.
    EXPECT_EQ(image.size(), QSize(static_cast<int>(std::ceil(c.fitted.width() * 2 - 1e-6)),
                                  static_cast<int>(std::ceil(c.fitted.height() * 2 - 1e-6))));
}

// Each icon keeps its drawing's aspect ratio, and the tighter side of the box decides the size.
// The car is 66x70, so a 33x100 box is width-limited and the height becomes 70 × 33 / 66 = 35. The
// camera is 23x18, so a 23x100 box gives 23x18.
INSTANTIATE_TEST_SUITE_P(StarCarCheckBoxAndCamera, IconFit,
                         testing::Values(FitCase{"Star22x22", kStar, {22, 22}, {22, 22}},
                                         FitCase{"Star44x22", kStar, {44, 22}, {22, 22}},
                                         FitCase{"Star22x44", kStar, {22, 44}, {22, 22}},
                                         FitCase{"Car66x70", kCar, {66, 70}, {66, 70}},
                                         FitCase{"Car132x70", kCar, {132, 70}, {66, 70}},
                                         FitCase{"Car33x100", kCar, {33, 100}, {33, 35}},
                                         FitCase{"CheckBox44x44", kCheckBox, {44, 44}, {44, 44}},
                                         FitCase{"CheckBox30x20", kCheckBox, {30, 20}, {20, 20}},
                                         FitCase{"Camera24x24", kCamera, {24, 24}, {24, 24.0 * 18 / 23}},
                                         FitCase{"Camera46x36", kCamera, {46, 36}, {46, 36}},
                                         FitCase{"Camera23x100", kCamera, {23, 100}, {23, 18}}),
                         [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(TeaserCircleArrow, ItsArmsAddUpWhereTheyOverlap) {
    useDeviceScale(2);
    // The colour is half-transparent blue, so each layer of ink adds alpha 0.5.
    const QImage image = ORVTeaserCircleArrow::imageWithColor(QColor::fromRgbF(0, 0, 1, 0.5));
    // Two layers at 0.5 composite to 1 − 0.5 × 0.5 = 0.75, which shows the arms are painted
    // separately rather than merged into one path.
    EXPECT_NEAR(pixelAt(image, {12.25, 10}).alphaF(), 0.75, 0.01); // the tip, covered twice
    EXPECT_NEAR(pixelAt(image, {10.5, 8.25}).alphaF(), 0.5, 0.01); // one arm
    EXPECT_NEAR(pixelAt(image, {10, 0.5}).alphaF(), 0.5, 0.01);    // the ring
}

TEST(CheckBox, AHighlightedBoxIsFilledAtThreeTenthsInside) {
    useDeviceScale(2);
    installBrand(1);
    // The fill colour the highlighted box is expected to use inside, read from the installed
    // delegate.
    const QColor readable = role(&OrvantaLibraryDelegate::readableAgainstBackgroundColor);
    for (const bool checked : {false, true}) {
        const QImage image = checked ? ORVCheckBoxImage::highlightedCheckedCheckboxWithSize({22, 22})
                                     : ORVCheckBoxImage::highlightedUncheckedCheckboxWithSize({22, 22});
        const QColor inside = pixelAt(image, {5, 5});
        EXPECT_NEAR(inside.alphaF(), 0.3, 0.01);
        EXPECT_TRUE(sameColour(inside, readable));
        // When checked, this point lies on the mark and is opaque. When unchecked it shows only
        // the fill, 0.3 × 255 = 76.5, which rounds to 77.
        EXPECT_EQ(pixelAt(image, {13.2, 10.35}).alpha(), checked ? 255 : 77);
    }
}
