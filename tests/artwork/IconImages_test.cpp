// Every public image method of the navigation, menu and common icons, rendered with a brand
// object whose roles are all distinct colours.
#include "ArtworkTestSupport.h"

#include "artwork/icons/ORVArrow.h"
#include "artwork/icons/ORVCheckmarkImage.h"
#include "artwork/icons/ORVCircleCheckmarkImage.h"
#include "artwork/icons/ORVFacebookLogoImage.h"
#include "artwork/icons/ORVFavoriteMenuIcon.h"
#include "artwork/icons/ORVGoogleLogoImage.h"
#include "artwork/icons/ORVImage.h"
#include "artwork/icons/ORVMainMenuItems.h"
#include "artwork/icons/ORVMenuBurger.h"
#include "artwork/icons/ORVNavigationItemBack.h"
#include "artwork/icons/ORVNavigationItemClose.h"
#include "artwork/icons/ORVNavigationItemDownArrow.h"
#include "artwork/icons/ORVNavigationItemPlus.h"
#include "artwork/icons/ORVProfileMenuItems.h"
#include "artwork/icons/ORVSwipeGuideArrow.h"
#include "core/OrvantaLibrary.h"

#include <cmath>
#include <functional>

using namespace artworktest;

namespace {

const QColor kCallerColour(20, 20, 140);
const QColor kCallerBadgeColour(120, 60, 0);
const QColor kSuccessGreen(121, 200, 118);
const QColor kNearWhite(255, 254, 254);

QColor brand(QColor (OrvantaLibraryDelegate::*role)() const) {
    return (OrvantaLibrary::delegate()->*role)();
}

using Colours = std::function<QList<QColor>()>;

const Colours kCaller = [] { return QList<QColor>{kCallerColour}; };
const Colours kIconColour = [] { return QList<QColor>{brand(&OrvantaLibraryDelegate::primaryIconColor)}; };

// A point (in points) that must be clear, or show the icon's colour of that index.
struct Probe {
    QPointF at;
    int colour = 0;
};
constexpr int kClear = -1;

struct IconCase {
    const char* name;
    std::function<QImage()> make;
    QSizeF size;
    Colours colours;
    QList<Probe> probes;
    bool alwaysOriginal = false;
};

std::ostream& operator<<(std::ostream& out, const IconCase& icon) {
    return out << icon.name;
}

QList<IconCase> allIcons() {
    return {
        {"NavigationItemBack",
         [] { return ORVNavigationItemBack::imageWithColor(kCallerColour); },
         {20, 16},
         kCaller,
         {{{15, 8}}, {{15, 4}, kClear}}},
        {"NavigationItemBackWithInset",
         [] { return ORVNavigationItemBack::imageWithInsetAndColor(kCallerColour); },
         {27, 16},
         kCaller,
         {{{22, 8}}, {{3, 8}, kClear}}},
        {"NavigationItemClose",
         [] { return ORVNavigationItemClose::imageWithColor(kCallerColour); },
         {16, 16},
         kCaller,
         {{{8, 8}}, {{8, 2}, kClear}}},
        {"NavigationItemDownArrow",
         [] { return ORVNavigationItemDownArrow::imageWithColor(kCallerColour); },
         {20, 11},
         kCaller,
         {{{10, 10}}, {{10, 3}, kClear}}},
        {"NavigationItemPlus",
         [] { return ORVNavigationItemPlus::imageWithColor(kCallerColour); },
         {16, 16},
         kCaller,
         {{{8, 8}}, {{3, 3}, kClear}}},
        {"MenuBurger",
         [] { return ORVMenuBurger::imageWithColor(kCallerColour); },
         {23, 20},
         kCaller,
         {{{10, 10}}, {{18.25, 4.25}}, {{10, 6.5}, kClear}, {{22, 10}, kClear}},
         true},
        {"MenuBurgerWithBadge",
         [] { return ORVMenuBurger::imageWithColor(kCallerColour, kCallerBadgeColour); },
         {23, 20},
         [] {
             return QList<QColor>{kCallerColour, kCallerBadgeColour};
         },
         {{{10, 10}}, {{20.5, 2.5}, 1}, {{18.25, 4.25}, kClear}},
         true},
        {"MainMenuCarSelected",
         [] { return ORVMainMenuItems::carSelected(true); },
         {24, 24},
         kIconColour,
         {{{12, 11.25}}, {{12, 7.5}, kClear}, {{12, 12.6}, kClear}, {{0.5, 1}, kClear}}},
        {"MainMenuCarNotSelected",
         [] { return ORVMainMenuItems::carSelected(false); },
         {24, 24},
         kIconColour,
         {{{12, 5.25}}, {{12, 12.75}}, {{12, 7.75}, kClear}, {{12, 11.3}, kClear}}},
        {"MainMenuHistorySelected",
         [] { return ORVMainMenuItems::historySelected(true); },
         {24, 24},
         kIconColour,
         {{{12, 4.5}}, {{13.5, 6.5}, kClear}}},
        {"MainMenuHistoryNotSelected",
         [] { return ORVMainMenuItems::historySelected(false); },
         {24, 24},
         kIconColour,
         {{{13.5, 6.5}}, {{4, 12}}, {{12, 4.5}, kClear}}},
        {"MainMenuProfileSelected",
         [] { return ORVMainMenuItems::profileSelected(true); },
         {24, 24},
         kIconColour,
         {{{12, 8}}, {{12, 20}}, {{12, 3}, kClear}}},
        {"MainMenuProfileNotSelected",
         [] { return ORVMainMenuItems::profileSelected(false); },
         {24, 24},
         kIconColour,
         {{{12, 1.5}}, {{12, 4.5}}, {{12, 8}, kClear}, {{12, 20}, kClear}, {{12, 3}, kClear}}},
        {"ProfileMenuPersonal",
         [] { return ORVProfileMenuItems::personalImage(); },
         {18, 18},
         kIconColour,
         {{{9, 0.5}}, {{9, 4.05}}, {{9, 6.75}, kClear}, {{9, 15.5}, kClear}}},
        {"ProfileMenuFavorite",
         [] { return ORVProfileMenuItems::favoriteImage(); },
         {18, 18},
         kIconColour,
         {{{9, 1.75}}, {{9, 9.85}, kClear}}},
        {"ProfileMenuSettings",
         [] { return ORVProfileMenuItems::settingsImage(); },
         {18, 18},
         kIconColour,
         {{{9, 5.5}}, {{17.5, 9}}, {{9, 9}, kClear}, {{14, 9}, kClear}}},
        {"ProfileMenuPayments",
         [] { return ORVProfileMenuItems::paymentsImage(); },
         {18, 18},
         kIconColour,
         {{{3.25, 10.25}}, {{0.5, 10}}, {{12, 7.5}, kClear}, {{14, 3.5}, kClear}}},
        {"FavoriteMenuIcon",
         [] { return ORVFavoriteMenuIcon::image(); },
         {18, 18},
         kIconColour,
         {{{9, 2.5}}, {{9, 9.5}, kClear}}},
        {"ArrowExpand",
         [] { return ORVArrow::expandArrow(); },
         {12, 7},
         [] { return QList<QColor>{brand(&OrvantaLibraryDelegate::readableAgainstBackgroundColor)}; },
         {{{6, 6.25}}, {{6, 2}, kClear}}},
        {"ArrowExpandColor",
         [] { return ORVArrow::expandArrowColor(kCallerColour); },
         {12, 7},
         kCaller,
         {{{6, 6.25}}, {{6, 2}, kClear}}},
        {"ArrowCollapse",
         [] { return ORVArrow::collapseArrow(); },
         {12, 7},
         [] { return QList<QColor>{brand(&OrvantaLibraryDelegate::textColorDark)}; },
         {{{6, 0.75}}, {{6, 5}, kClear}}},
        {"ArrowThinRight",
         [] { return ORVArrow::thinRightArrow(); },
         {7, 12},
         [] { return QList<QColor>{brand(&OrvantaLibraryDelegate::textColorLight)}; },
         {{{6.25, 6}}, {{2, 6}, kClear}}},
        {"ArrowWithMaxSize",
         [] {
             return ORVArrow::imageWithMaxSize({12, 7}, "left", kCallerColour);
         },
         {7, 12},
         kCaller,
         {{{0.75, 6}}, {{5, 6}, kClear}}},
        {"CheckmarkImage",
         [] { return ORVCheckmarkImage::image(); },
         {11, 8},
         [] { return QList<QColor>{brand(&OrvantaLibraryDelegate::textColorDark)}; },
         {{{7.5, 3.7}}, {{8, 7}, kClear}}},
        {"CheckmarkWithMaxSize",
         [] {
             return ORVCheckmarkImage::imageWithMaxSize({11, 8}, kCallerColour);
         },
         {11, 8},
         kCaller,
         {{{7.5, 3.7}}, {{8, 7}, kClear}}},
        {"CheckmarkEmpty",
         [] { return ORVCheckmarkImage::emptyImage(); },
         {11, 8},
         [] { return QList<QColor>{}; },
         {{{7.5, 3.7}, kClear}}},
        {"CircleCheckmark",
         [] { return ORVCircleCheckmarkImage::image(); },
         {48, 48},
         [] { return QList<QColor>{kSuccessGreen}; },
         {{{24, 1}}, {{22.5, 29}}, {{24, 15}, kClear}}},
        {"SwipeGuideArrowForward",
         [] {
             return ORVSwipeGuideArrow::imageWithMaxSize({9, 15}, true, kCallerColour);
         },
         {9, 15},
         kCaller,
         {{{7.5, 7.6}}, {{1.5, 7.5}, kClear}}},
        {"SwipeGuideArrowBack",
         [] {
             return ORVSwipeGuideArrow::imageWithMaxSize({9, 15}, false, kCallerColour);
         },
         {9, 15},
         kCaller,
         {{{1.25, 7.6}}, {{7.5, 7.5}, kClear}}},
        {"GoogleLogo",
         [] { return ORVGoogleLogoImage::image(); },
         {10, 16},
         [] { return QList<QColor>{kNearWhite}; },
         {{{1.9, 3.65}}, {{4.95, 3.6}, kClear}, {{5, 12.5}, kClear}}},
        {"FacebookLogo",
         [] { return ORVFacebookLogoImage::image(); },
         {7, 16},
         [] { return QList<QColor>{kNearWhite}; },
         {{{3, 12.5}}, {{6, 12.5}, kClear}}},
    };
}

// The mean difference of coverage between `small` and `large` shrunk to its size by averaging
// each 2x2 block, in 255ths.
double meanCoverageDifference(const QImage& small, const QImage& large) {
    const QImage a = small.convertToFormat(QImage::Format_ARGB32);
    const QImage b = large.convertToFormat(QImage::Format_ARGB32);
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int block = qAlpha(b.pixel(2 * x, 2 * y)) + qAlpha(b.pixel(2 * x + 1, 2 * y)) +
                              qAlpha(b.pixel(2 * x, 2 * y + 1)) + qAlpha(b.pixel(2 * x + 1, 2 * y + 1));
            total += std::abs(qAlpha(a.pixel(x, y)) - block / 4.0);
        }
    }
    return total / (a.width() * a.height());
}

} // namespace

class IconImage : public testing::TestWithParam<IconCase> {};

TEST_P(IconImage, HasItsSizeAtTheDeviceScale) {
    const IconCase& icon = GetParam();
    installBrand(1);
    for (const qreal scale : {2.0, 3.0}) {
        useDeviceScale(scale);
        const QImage image = icon.make();
        EXPECT_EQ(image.devicePixelRatio(), scale);
        EXPECT_EQ(image.size(), (icon.size * scale).toSize());
    }
}

TEST_P(IconImage, ShowsOnlyItsColoursWithItsHolesClear) {
    const IconCase& icon = GetParam();
    for (const int seed : {1, 2}) {
        installBrand(seed);
        for (const qreal scale : {2.0, 3.0}) {
            useDeviceScale(scale);
            const QImage image = icon.make();
            const QList<QColor> colours = icon.colours();
            EXPECT_TRUE(showsOnly(image, colours)) << "brand " << seed << ", scale " << scale;
            for (const Probe& probe : icon.probes) {
                const QColor pixel = pixelAt(image, probe.at);
                if (probe.colour == kClear) {
                    EXPECT_EQ(pixel.alpha(), 0) << "at (" << probe.at.x() << ", " << probe.at.y() << ")";
                } else {
                    EXPECT_EQ(pixel.alpha(), 255) << "at (" << probe.at.x() << ", " << probe.at.y() << ")";
                    EXPECT_TRUE(sameColour(pixel, colours.at(probe.colour)))
                        << "at (" << probe.at.x() << ", " << probe.at.y() << ")";
                }
            }
        }
    }
}

TEST_P(IconImage, AgreesWithItselfDrawnTwiceAsFine) {
    const IconCase& icon = GetParam();
    installBrand(1);
    useDeviceScale(2);
    const QImage coarse = icon.make();
    useDeviceScale(4);
    const QImage fine = icon.make();
    EXPECT_LT(meanCoverageDifference(coarse, fine), 4.0);
}

TEST_P(IconImage, KeepsItsOwnColoursInBarsOnlyWhereItMustNotBeTinted) {
    const IconCase& icon = GetParam();
    installBrand(1);
    const ORVImage::RenderingMode expected =
        icon.alwaysOriginal ? ORVImage::RenderingMode::AlwaysOriginal : ORVImage::RenderingMode::Automatic;
    EXPECT_EQ(ORVImage::renderingMode(icon.make()), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryPublicImageMethod, IconImage, testing::ValuesIn(allIcons()),
                         [](const testing::TestParamInfo<IconCase>& info) { return info.param.name; });
