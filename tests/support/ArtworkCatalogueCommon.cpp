// The navigation bar, menu and common-glyph families of the artwork catalogue.
#include "support/ArtworkCatalogue.h"

#include "artwork/icons/ORVArrow.h"
#include "artwork/icons/ORVCheckmarkImage.h"
#include "artwork/icons/ORVCircleCheckmarkImage.h"
#include "artwork/icons/ORVFacebookLogoImage.h"
#include "artwork/icons/ORVFavoriteMenuIcon.h"
#include "artwork/icons/ORVGoogleLogoImage.h"
#include "artwork/icons/ORVMainMenuItems.h"
#include "artwork/icons/ORVMenuBurger.h"
#include "artwork/icons/ORVNavigationItemBack.h"
#include "artwork/icons/ORVNavigationItemClose.h"
#include "artwork/icons/ORVNavigationItemDownArrow.h"
#include "artwork/icons/ORVNavigationItemPlus.h"
#include "artwork/icons/ORVProfileMenuItems.h"
#include "artwork/icons/ORVSwipeGuideArrow.h"

namespace artworkcatalogue {

namespace {

// The circled check mark's green is fixed and does not follow the brand.
const QColor kSuccessGreen(121, 200, 118);
// The logos' expected colour, one step short of pure white in green and blue.
const QColor kNearWhite(255, 254, 254);

// The expected colour is the same callerColour() the makers pass in, so probes check that the
// caller's colour was used.
const Colours kCaller = [] { return QList<QColor>{callerColour()}; };
// Held as a function so the primary icon colour is read from whichever delegate is installed when
// it is asked, not at static initialisation.
const Colours kIconColour = [] { return QList<QColor>{brand(&OrvantaLibraryDelegate::primaryIconColor)}; };

} // namespace

// Each navigation image is drawn in the caller's colour. The inset back arrow is 7 points wider,
// 27 against 20, and its probes shift by the same amount: ink at x 22 instead of 15, with (3, 8)
// clear. The true after the probes sets alwaysOriginal for both burgers.
QList<Entry> navigationEntries() {
    return {
        {"NavigationItemBack",
         "navigation",
         [] { return ORVNavigationItemBack::imageWithColor(callerColour()); },
         {20, 16},
         kCaller,
         {{{15, 8}}, {{15, 4}, kClear}}},
        {"NavigationItemBackWithInset",
         "navigation",
         [] { return ORVNavigationItemBack::imageWithInsetAndColor(callerColour()); },
         {27, 16},
         kCaller,
         {{{22, 8}}, {{3, 8}, kClear}}},
        {"NavigationItemClose",
         "navigation",
         [] { return ORVNavigationItemClose::imageWithColor(callerColour()); },
         {16, 16},
         kCaller,
         {{{8, 8}}, {{8, 2}, kClear}}},
        {"NavigationItemDownArrow",
         "navigation",
         [] { return ORVNavigationItemDownArrow::imageWithColor(callerColour()); },
         {20, 11},
         kCaller,
         {{{10, 10}}, {{10, 3}, kClear}}},
        {"NavigationItemPlus",
         "navigation",
         [] { return ORVNavigationItemPlus::imageWithColor(callerColour()); },
         {16, 16},
         kCaller,
         {{{8, 8}}, {{3, 3}, kClear}}},
        {"MenuBurger",
         "navigation",
         [] { return ORVMenuBurger::imageWithColor(callerColour()); },
         {23, 20},
         kCaller,
         {{{10, 10}}, {{18.25, 4.25}}, {{10, 6.5}, kClear}, {{22, 10}, kClear}},
         true},
        {"MenuBurgerWithBadge",
         "navigation",
         [] { return ORVMenuBurger::imageWithColor(callerColour(), secondCallerColour()); },
         {23, 20},
         [] {
             // Index 1 is the badge's colour: (20.5, 2.5) expects the second caller colour, and
             // (18.25, 4.25), which has ink in the plain burger, is expected clear here.
             return QList<QColor>{callerColour(), secondCallerColour()};
         },
         {{{10, 10}}, {{20.5, 2.5}, 1}, {{18.25, 4.25}, kClear}},
         true},
    };
}

// Each menu item comes as a pair from one method with a selection flag, and the probes tell the
// two apart: the selected car has ink at (12, 11.25) with (12, 7.5) clear, while the unselected
// one has ink at (12, 5.25) and (12, 12.75) with (12, 7.75) and (12, 11.3) clear. The selected
// profile inks (12, 8) and (12, 20), which the unselected one leaves clear.
QList<Entry> menuEntries() {
    return {
        {"MainMenuCarSelected",
         "menu",
         [] { return ORVMainMenuItems::carSelected(true); },
         {24, 24},
         kIconColour,
         {{{12, 11.25}}, {{12, 7.5}, kClear}, {{12, 12.6}, kClear}, {{0.5, 1}, kClear}}},
        {"MainMenuCarNotSelected",
         "menu",
         [] { return ORVMainMenuItems::carSelected(false); },
         {24, 24},
         kIconColour,
         {{{12, 5.25}}, {{12, 12.75}}, {{12, 7.75}, kClear}, {{12, 11.3}, kClear}}},
        {"MainMenuHistorySelected",
         "menu",
         [] { return ORVMainMenuItems::historySelected(true); },
         {24, 24},
         kIconColour,
         {{{12, 4.5}}, {{13.5, 6.5}, kClear}}},
        {"MainMenuHistoryNotSelected",
         "menu",
         [] { return ORVMainMenuItems::historySelected(false); },
         {24, 24},
         kIconColour,
         {{{13.5, 6.5}}, {{4, 12}}, {{12, 4.5}, kClear}}},
        {"MainMenuProfileSelected",
         "menu",
         [] { return ORVMainMenuItems::profileSelected(true); },
         {24, 24},
         kIconColour,
         {{{12, 8}}, {{12, 20}}, {{12, 3}, kClear}}},
        {"MainMenuProfileNotSelected",
         "menu",
         [] { return ORVMainMenuItems::profileSelected(false); },
         {24, 24},
         kIconColour,
         {{{12, 1.5}}, {{12, 4.5}}, {{12, 8}, kClear}, {{12, 20}, kClear}, {{12, 3}, kClear}}},
        {"ProfileMenuPersonal",
         "menu",
         [] { return ORVProfileMenuItems::personalImage(); },
         {18, 18},
         kIconColour,
         {{{9, 0.5}}, {{9, 4.05}}, {{9, 6.75}, kClear}, {{9, 15.5}, kClear}}},
        {"ProfileMenuFavorite",
         "menu",
         [] { return ORVProfileMenuItems::favoriteImage(); },
         {18, 18},
         kIconColour,
         {{{9, 1.75}}, {{9, 9.85}, kClear}}},
        {"ProfileMenuSettings",
         "menu",
         [] { return ORVProfileMenuItems::settingsImage(); },
         {18, 18},
         kIconColour,
         {{{9, 5.5}}, {{17.5, 9}}, {{9, 9}, kClear}, {{14, 9}, kClear}}},
        {"ProfileMenuPayments",
         "menu",
         [] { return ORVProfileMenuItems::paymentsImage(); },
         {18, 18},
         kIconColour,
         {{{3.25, 10.25}}, {{0.5, 10}}, {{12, 7.5}, kClear}, {{14, 3.5}, kClear}}},
        {"FavoriteMenuIcon",
         "menu",
         [] { return ORVFavoriteMenuIcon::image(); },
         {18, 18},
         kIconColour,
         {{{9, 2.5}}, {{9, 9.5}, kClear}}},
    };
}

// Each brand-coloured arrow reads a different role, while the "Color" and max-size variants use
// the caller's colour. The empty check mark has no colours, and its only probe expects the check
// arm's point to be clear.
QList<Entry> glyphEntries() {
    return {
        {"ArrowExpand",
         "glyphs",
         [] { return ORVArrow::expandArrow(); },
         {12, 7},
         [] { return QList<QColor>{brand(&OrvantaLibraryDelegate::readableAgainstBackgroundColor)}; },
         {{{6, 6.25}}, {{6, 2}, kClear}}},
        {"ArrowExpandColor",
         "glyphs",
         [] { return ORVArrow::expandArrowColor(callerColour()); },
         {12, 7},
         kCaller,
         {{{6, 6.25}}, {{6, 2}, kClear}}},
        {"ArrowCollapse",
         "glyphs",
         [] { return ORVArrow::collapseArrow(); },
         {12, 7},
         [] { return QList<QColor>{brand(&OrvantaLibraryDelegate::textColorDark)}; },
         {{{6, 0.75}}, {{6, 5}, kClear}}},
        {"ArrowThinRight",
         "glyphs",
         [] { return ORVArrow::thinRightArrow(); },
         {7, 12},
         [] { return QList<QColor>{brand(&OrvantaLibraryDelegate::textColorLight)}; },
         {{{6.25, 6}}, {{2, 6}, kClear}}},
        {"ArrowWithMaxSize",
         "glyphs",
         [] {
             // A 12x7 maximum with "left" gives a 7x12 image: the entry's size swaps the maximum's
             // width and height, and the ink lies at the left edge, x 0.75, with (5, 6) clear.
             return ORVArrow::imageWithMaxSize({12, 7}, "left", callerColour());
         },
         {7, 12},
         kCaller,
         {{{0.75, 6}}, {{5, 6}, kClear}}},
        {"CheckmarkImage",
         "glyphs",
         [] { return ORVCheckmarkImage::image(); },
         {11, 8},
         [] { return QList<QColor>{brand(&OrvantaLibraryDelegate::textColorDark)}; },
         {{{7.5, 3.7}}, {{8, 7}, kClear}}},
        {"CheckmarkWithMaxSize",
         "glyphs",
         [] {
             // Asked for at exactly the plain check mark's 11x8 size, so it keeps the plain
             // image's probes and changes only the colour.
             return ORVCheckmarkImage::imageWithMaxSize({11, 8}, callerColour());
         },
         {11, 8},
         kCaller,
         {{{7.5, 3.7}}, {{8, 7}, kClear}}},
        {"CheckmarkEmpty",
         "glyphs",
         [] { return ORVCheckmarkImage::emptyImage(); },
         {11, 8},
         [] { return QList<QColor>{}; },
         {{{7.5, 3.7}, kClear}}},
        {"CircleCheckmark",
         "glyphs",
         [] { return ORVCircleCheckmarkImage::image(); },
         {48, 48},
         [] { return QList<QColor>{kSuccessGreen}; },
         {{{24, 1}}, {{22.5, 29}}, {{24, 15}, kClear}}},
        {"SwipeGuideArrowForward",
         "glyphs",
         [] {
             // true points the arrow forward: ink at (7.5, 7.6) on the right with (1.5, 7.5)
             // clear.
             return ORVSwipeGuideArrow::imageWithMaxSize({9, 15}, true, callerColour());
         },
         {9, 15},
         kCaller,
         {{{7.5, 7.6}}, {{1.5, 7.5}, kClear}}},
        {"SwipeGuideArrowBack",
         "glyphs",
         [] {
             // false mirrors it: ink at (1.25, 7.6) on the left with (7.5, 7.5) clear.
             return ORVSwipeGuideArrow::imageWithMaxSize({9, 15}, false, callerColour());
         },
         {9, 15},
         kCaller,
         {{{1.25, 7.6}}, {{7.5, 7.5}, kClear}}},
        {"GoogleLogo",
         "glyphs",
         [] { return ORVGoogleLogoImage::image(); },
         {10, 16},
         [] { return QList<QColor>{kNearWhite}; },
         {{{1.9, 3.65}}, {{4.95, 3.6}, kClear}, {{5, 12.5}, kClear}}},
        {"FacebookLogo",
         "glyphs",
         [] { return ORVFacebookLogoImage::image(); },
         {7, 16},
         [] { return QList<QColor>{kNearWhite}; },
         {{{3, 12.5}}, {{6, 12.5}, kClear}}},
    };
}

} // namespace artworkcatalogue
