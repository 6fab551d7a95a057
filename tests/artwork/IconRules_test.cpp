// How the icons orient themselves, and which colour they fall back to when one is missing.
#include "ArtworkTestSupport.h"

#include "artwork/icons/ORVArrow.h"
#include "artwork/icons/ORVCheckmarkImage.h"
#include "artwork/icons/ORVCircleCheckmarkImage.h"
#include "artwork/icons/ORVFacebookLogoImage.h"
#include "artwork/icons/ORVFavoriteMenuIcon.h"
#include "artwork/icons/ORVGoogleLogoImage.h"
#include "artwork/icons/ORVMainMenuItems.h"
#include "artwork/icons/ORVMenuBurger.h"
#include "artwork/icons/ORVNavigationItemBack.h"
#include "artwork/icons/ORVProfileMenuItems.h"
#include "artwork/icons/ORVReceiptMenuItems.h"
#include "artwork/icons/ORVSmallOrderStatusIcon.h"
#include "artwork/icons/ORVStarImage.h"
#include "artwork/icons/ORVXImage.h"
#include "artwork/payments/ORVCardExpireSmallIcons.h"
#include "artwork/payments/ORVPaymentWarningCircle.h"

#include <functional>

using namespace artworktest;

namespace {

// The four ways a chevron can face. Each case maps a direction string to the one the arrow is
// expected to take.
enum class Pointing { Down, Up, Right, Left };

// One arrow case: the string given to `ORVArrow::imageWithMaxSize` and the way the test expects
// the tip to face. A null `direction` and an empty one are kept as separate cases.
struct DirectionCase {
    QString direction;
    Pointing pointing;
};

// Prints "none" for a null string and the quoted text otherwise, so an empty string shows as "" in
// failure output and is not confused with a null one.
std::ostream& operator<<(std::ostream& out, const DirectionCase& direction) {
    return out << (direction.direction.isNull() ? "none" : '"' + direction.direction.toStdString() + '"');
}

// Where the chevron's tip is on a 12x7 (or 7x12) image pointing that way, and the point opposite it.
struct TipProbe {
    // In points, 0.75 inside the edge the chevron points at, halfway along it.
    QPointF tip;
    // 0.75 inside the edge across from the tip, where a chevron facing this way has no ink.
    QPointF opposite;
};

// Each probe pair is mirrored. Down puts the tip at y 6.25 of a 7-point-high image and the
// opposite point at y 0.75. Right and left swap x and y, because a sideways image is 7 points
// wide.
TipProbe probeFor(Pointing pointing) {
    switch (pointing) {
    case Pointing::Down:
        return {{6, 6.25}, {6, 0.75}};
    case Pointing::Up:
        return {{6, 0.75}, {6, 6.25}};
    case Pointing::Right:
        return {{6.25, 6}, {0.75, 6}};
    case Pointing::Left:
        return {{0.75, 6}, {6.25, 6}};
    }
    return {};
}

} // namespace

class ArrowDirection : public testing::TestWithParam<DirectionCase> {};

// At device scale 2, a 12x7 box gives 24x14 pixels up or down and 14x24 sideways, since turning
// the chevron swaps the fitted size. The tip must be exactly opaque red and the opposite probe
// fully transparent.
TEST_P(ArrowDirection, PointsTheWayItsDirectionSays) {
    useDeviceScale(2);
    const DirectionCase& direction = GetParam();
    const QImage image = ORVArrow::imageWithMaxSize({12, 7}, direction.direction, Qt::red);
    const bool sideways = direction.pointing == Pointing::Right || direction.pointing == Pointing::Left;
    EXPECT_EQ(image.size(), sideways ? QSize(14, 24) : QSize(24, 14));
    EXPECT_EQ(image.devicePixelRatio(), 2);
    const TipProbe probe = probeFor(direction.pointing);
    EXPECT_EQ(pixelAt(image, probe.tip), QColor(Qt::red));
    EXPECT_EQ(pixelAt(image, probe.opposite).alpha(), 0);
}

// Only the four exact lowercase words are expected to turn the arrow. A capitalised "Up", an empty
// string and a null string all fall through to pointing left.
INSTANTIATE_TEST_SUITE_P(
    ComparedExactly, ArrowDirection,
    testing::Values(DirectionCase{"down", Pointing::Down}, DirectionCase{"up", Pointing::Up},
                    DirectionCase{"right", Pointing::Right}, DirectionCase{"left", Pointing::Left},
                    DirectionCase{"Up", Pointing::Left}, DirectionCase{"", Pointing::Left},
                    DirectionCase{QString(), Pointing::Left}));

// A 24x14 box turned right fits to 14x24 points, which is 28x48 pixels at scale 2. The probes lie
// 1.5 points inside the right and left edges at mid-height.
TEST(ArrowDirection, ALargerBoxTurnedSidewaysSwapsTheFittedSize) {
    useDeviceScale(2);
    const QImage image = ORVArrow::imageWithMaxSize({24, 14}, "right", Qt::red);
    EXPECT_EQ(image.size(), QSize(28, 48));
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(14, 24));
    EXPECT_EQ(pixelAt(image, {12.5, 12}), QColor(Qt::red));
    EXPECT_EQ(pixelAt(image, {1.5, 12}).alpha(), 0);
}

// At scale 2, seven points are 14 pixels. The inset image's first 14 columns must hold no ink, and
// the 40 columns after them must equal the plain image. Both sides are converted to ARGB32 so that
// a difference in pixel format alone cannot fail the comparison.
TEST(NavigationItemBack, TheInsetImageIsTheSameArrowSevenPointsFurtherRight) {
    useDeviceScale(2);
    const QImage plain = ORVNavigationItemBack::imageWithColor(Qt::red);
    const QImage inset = ORVNavigationItemBack::imageWithInsetAndColor(Qt::red);
    EXPECT_TRUE(isFullyTransparent(inset.copy(0, 0, 14, 32)));
    EXPECT_EQ(inset.copy(14, 0, 40, 32).convertToFormat(QImage::Format_ARGB32),
              plain.convertToFormat(QImage::Format_ARGB32));
}

TEST(ReceiptMenuItems, TheLeftAndTheRightArrowPointOppositeWays) {
    constexpr qreal kScale = 3;
    useDeviceScale(kScale);
    installBrand(1);
    // The opacity inked within `area` (canvas units) of an 18-point image.
    const auto ink = [](const QImage& image, const QRectF& area) {
        const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
        // A point is two canvas units, so at scale 3 there are 1.5 pixels per unit. For example,
        // pixel column 20 has its centre at 20.5 / 1.5 ≈ 13.67 units.
        const qreal perUnit = kScale / 2;
        qint64 total = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                if (area.contains(QPointF((x + 0.5) / perUnit, (y + 0.5) / perUnit))) {
                    total += qAlpha(plain.pixel(x, y));
                }
            }
        }
        return total;
    };
    // Above the shaft, inside the ring: where the barbs of a left and of a right arrow lie.
    const QRectF leftBarb(QPointF(11, 12), QPointF(16.5, 16.5));
    const QRectF rightBarb(QPointF(19.5, 12), QPointF(25, 16.5));
    const QImage left = ORVReceiptMenuItems::leftArrowImage();
    const QImage right = ORVReceiptMenuItems::rightArrowImage();
    // More than ten fully opaque pixels' worth of ink where this arrow's barb belongs, and none at
    // all where the other arrow's barb would be.
    EXPECT_GT(ink(left, leftBarb), 255 * 10);
    EXPECT_EQ(ink(left, rightBarb), 0);
    EXPECT_GT(ink(right, rightBarb), 255 * 10);
    EXPECT_EQ(ink(right, leftBarb), 0);
}

// The empty checkmark keeps the 11x8-point size of the drawn one but has no pixel with any alpha.
TEST(CheckmarkImage, TheEmptyImageHasItsSizeAndNoVisiblePixel) {
    useDeviceScale(2);
    installBrand(1);
    const QImage image = ORVCheckmarkImage::emptyImage();
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(11, 8));
    EXPECT_TRUE(isFullyTransparent(image));
}

namespace {

// One icon drawn with a colour missing: `colours` are the only colours allowed to appear, and the
// pixel at `solidPoint` (in points) must be opaque and match the first of them.
struct MissingColourCase {
    const char* name;
    std::function<QImage()> make;
    QList<QColor> colours;
    QPointF solidPoint;
};

std::ostream& operator<<(std::ostream& out, const MissingColourCase& icon) {
    return out << icon.name;
}

// Fixed colours that these icons are expected to draw whether or not a brand supplies one.
const QColor kSuccessGreen(121, 200, 118);
const QColor kNearWhite(255, 254, 254);

} // namespace

class WithoutAColour : public testing::TestWithParam<MissingColourCase> {};

// `showsOnly` checks that nothing outside the listed colours is drawn. The solid probe then checks
// that the fallback actually fills, rather than leaving the shape transparent.
TEST_P(WithoutAColour, FillsInTheLastColourOrOpaqueBlack) {
    useDeviceScale(2);
    const MissingColourCase& icon = GetParam();
    const QImage image = icon.make();
    EXPECT_TRUE(showsOnly(image, icon.colours));
    const QColor solid = pixelAt(image, icon.solidPoint);
    EXPECT_EQ(solid.alpha(), 255);
    EXPECT_TRUE(sameColour(solid, icon.colours.first()));
}

// No brand object is installed: brand roles are missing, fixed colours are not.
INSTANTIATE_TEST_SUITE_P(
    NoBrandObjectOrNoCallerColour, WithoutAColour,
    testing::Values(
        MissingColourCase{
            "MainMenuCar", [] { return ORVMainMenuItems::carSelected(true); }, {Qt::black}, {12, 11.25}},
        MissingColourCase{"ProfileMenuPayments",
                          [] { return ORVProfileMenuItems::paymentsImage(); },
                          {Qt::black},
                          {0.5, 10}},
        MissingColourCase{
            "FavoriteMenuIcon", [] { return ORVFavoriteMenuIcon::image(); }, {Qt::black}, {9, 2.5}},
        MissingColourCase{"ArrowExpand", [] { return ORVArrow::expandArrow(); }, {Qt::black}, {6, 6.25}},
        MissingColourCase{
            "ArrowThinRight", [] { return ORVArrow::thinRightArrow(); }, {Qt::black}, {6.25, 6}},
        MissingColourCase{"Checkmark", [] { return ORVCheckmarkImage::image(); }, {Qt::black}, {7.5, 3.7}},
        MissingColourCase{
            "CircleCheckmark", [] { return ORVCircleCheckmarkImage::image(); }, {kSuccessGreen}, {24, 1}},
        MissingColourCase{
            "GoogleLogo", [] { return ORVGoogleLogoImage::image(); }, {kNearWhite}, {1.9, 3.65}},
        MissingColourCase{
            "FacebookLogo", [] { return ORVFacebookLogoImage::image(); }, {kNearWhite}, {3, 12.5}},
        MissingColourCase{"CallerColourMissing",
                          [] { return ORVNavigationItemBack::imageWithColor(QColor()); },
                          {Qt::black},
                          {15, 8}},
        MissingColourCase{"BadgeColourMissing",
                          [] { return ORVMenuBurger::imageWithColor(Qt::red, QColor()); },
                          {Qt::red},
                          {20.5, 2.5}},
        MissingColourCase{"BothBurgerColoursMissing",
                          [] { return ORVMenuBurger::imageWithColor(QColor(), QColor()); },
                          {Qt::black},
                          {20.5, 2.5}},
        MissingColourCase{"XImage", [] { return ORVXImage::image(); }, {Qt::black}, {5.5, 5.5}},
        MissingColourCase{"StarChecked",
                          [] {
                              // No brand is installed, so the star's brand-dependent fill is
                              // expected to fall back to opaque black.
                              return ORVStarImage::checkedStarWithMaxSize({22, 22});
                          },
                          {Qt::black},
                          {11, 3.2}},
        MissingColourCase{"SmallOrderStatusError",
                          [] { return ORVSmallOrderStatusIcon::errorIcon(); },
                          {Qt::black},
                          {8, 7}},
        // The disc falls back to black; the clock on it keeps its own off-white.
        MissingColourCase{"CardExpireBadge",
                          [] { return ORVCardExpireSmallIcons::expireIcon(); },
                          {Qt::black, QColor(255, 254, 254)},
                          {3, 8}},
        // The rim and the sign take the caller's colour, set last.
        MissingColourCase{"WarningCircleErrorColourMissing",
                          [] { return ORVPaymentWarningCircle::imageWithBackgroundColor(Qt::green); },
                          {Qt::green},
                          {17.5, 0.5}}),
    [](const testing::TestParamInfo<MissingColourCase>& info) { return info.param.name; });
