// The order status, map and receipt family of the artwork catalogue.
#include "support/ArtworkCatalogue.h"

#include "artwork/icons/ORVArrowInCircleImage.h"
#include "artwork/icons/ORVCallCustomerServiceIcon.h"
#include "artwork/icons/ORVCarOnMap.h"
#include "artwork/icons/ORVLargeOrderStatusIcon.h"
#include "artwork/icons/ORVMapFindPositionIcon.h"
#include "artwork/icons/ORVNoTripsLogo.h"
#include "artwork/icons/ORVReceiptMenuItems.h"
#include "artwork/icons/ORVSmallOrderStatusIcon.h"
#include "core/ORVAppUtil.h"

namespace artworkcatalogue {

namespace {

const QColor kWhite(Qt::white);
const QColor kStatusGrey = QColor::fromRgbF(0.521, 0.521, 0.521, 1);
// Shared by the car on the map's colour list, so those probes expect one fixed grey whatever the
// brand.
const QColor kChevron = QColor::fromRgbF(1, 0.998, 0.995, 1);

// Builds a colour list holding one brand colour; the accessor is read only when the returned
// lambda runs, so the list follows the brand that is current when the entry is checked.
Colours role(QColor (OrvantaLibraryDelegate::*which)() const) {
    return [which] { return QList<QColor>{brand(which)}; };
}

// Captures the list by value, so the callable outlives the temporary list passed in each entry;
// the colours never depend on the brand or app.
Colours fixed(const QList<QColor>& colours) {
    return [colours] { return colours; };
}

// One app gets a fixed blue, and every other app gets the brand's primary button colour. The app
// check runs each time the colours are asked for.
QColor activeArrowColour() {
    return ORVAppUtil::isDunstaveApp() ? QColor(6, 129, 209)
                                       : brand(&OrvantaLibraryDelegate::primaryButtonColor);
}

// Two apps share one fixed green, and all others take the brand's dark primary icon colour.
QColor arrowInCircleColour() {
    return ORVAppUtil::isBrisvaneApp() || ORVAppUtil::isVelmoraApp()
               ? QColor(0x07, 0x7A, 0x22)
               : brand(&OrvantaLibraryDelegate::primaryIconColorDark);
}

// The ring and its arrow, pointing either way.
const QList<Probe> kArrowInRingProbes{{{9, 0.5}}, {{9, 9}}, {{9, 13}, kClear}, {{9, 4}, kClear}};

} // namespace

// Each entry gives a name, a group, a callable that draws the image, its size in points, a
// callable for the expected colours and probe points. A probe's second value is kClear or an index
// into that colour list, and a probe without one uses the first colour. Some entries go on to a
// flag and a pixel rectangle, which for most entries here is the point size doubled, e.g. 64 by 64
// gives 128 by 128.
QList<Entry> orderEntries() {
    return {
        {"LargeOrderStatusActive",
         "order",
         [] { return ORVLargeOrderStatusIcon::activeIcon(); },
         {64, 64},
         [] {
             // The arrow outline probe with index 1 expects this app-dependent colour, and the
             // disc probes expect white.
             return QList<QColor>{kWhite, activeArrowColour()};
         },
         // Disc; the arrow's outline along the shaft; inside the outline, the disc.
         {{{10, 32}}, {{30, 29}, 1}, {{30, 32}}},
         false,
         {0, 0, 128, 128}},
        {"LargeOrderStatusPending",
         "order",
         [] { return ORVLargeOrderStatusIcon::pendingIcon(); },
         {64, 64},
         fixed({kWhite, kStatusGrey}),
         {{{10, 32}}, {{32, 14.25}, 1}, {{32, 25}, 1}, {{26, 32}}}},
        {"SmallOrderStatusActive",
         "order",
         [] { return ORVSmallOrderStatusIcon::activeIcon(); },
         {16, 16},
         fixed({QColor(0xFF, 0xB4, 0x35)}),
         {{{8, 0.5}}, {{8, 8.12}}, {{8, 12}, kClear}}},
        {"SmallOrderStatusCompleted",
         "order",
         [] { return ORVSmallOrderStatusIcon::completedIcon(); },
         {16, 16},
         fixed({QColor::fromRgbF(0.422, 0.71, 0.394, 1)}),
         {{{8, 0.5}}, {{7.44, 10.28}}, {{8, 4}, kClear}}},
        {"SmallOrderStatusPending",
         "order",
         [] { return ORVSmallOrderStatusIcon::pendingIcon(); },
         {16, 16},
         fixed({QColor::fromRgbF(0.557, 0.559, 0.543, 1)}),
         {{{8, 0.5}}, {{8, 6}}, {{5, 11}, kClear}}},
        {"SmallOrderStatusError",
         "order",
         [] { return ORVSmallOrderStatusIcon::errorIcon(); },
         {16, 16},
         role(&OrvantaLibraryDelegate::badgeColor),
         {{{8, 0.5}}, {{8, 7}}, {{8, 10}, kClear}}},
        {"CarOnMap",
         "order",
         [] {
             // Draws at the car's own size with the two caller colours. The colour list below
             // expects the same two colours, at indices 2 and 3.
             return ORVCarOnMap::imageWithMaxSize(ORVCarOnMap::imageSize(), callerColour(),
                                                  secondCallerColour());
         },
         {66, 70},
         [] {
             // The order is fixed by the probes' indices: 0 for the plate, 1 for its border and
             // pointer, 2 for the car, 3 for the ball seen through windscreen and headlight, and 4
             // for the shadow rim.
             return QList<QColor>{kWhite, kStatusGrey, callerColour(), secondCallerColour(), Qt::black};
         },
         // Plate, its border, the pointer below it, the ball, the car, the windscreen and a
         // headlight, through which the ball shows, and the shadow's rim below the ball.
         {{{33, 15}},
          {{33, 0.5}, 1},
          {{33, 37}, 1},
          {{25, 54}, 3},
          {{33, 57.5}, 2},
          {{32.95, 51}, 3},
          {{28.46, 54.97}, 3},
          {{33, 68}, 4, 51}},
         false,
         {0, 0, 132, 137}},
        {"MapFindPositionIcon",
         "order",
         [] { return ORVMapFindPositionIcon::image(); },
         {44, 44},
         fixed({QColor::fromRgbF(0.742, 0.742, 0.742, 1), kWhite, QColor::fromRgbF(0.492, 0.492, 0.492, 1)}),
         // Frame, face, pin, and the pin's hole showing the face.
         {{{0.5, 22}}, {{5, 5}, 1}, {{22, 15}, 2}, {{22, 20}, 1}},
         false,
         {0, 0, 88, 88}},
        {"CallCustomerServiceIcon",
         "order",
         [] { return ORVCallCustomerServiceIcon::image(); },
         {24, 24},
         role(&OrvantaLibraryDelegate::readableAgainstBackgroundColor),
         // Handset, clear around it, and the ring at half strength.
         {{{7.72, 8.58}}, {{15, 9}, kClear}, {{12, 12}, kClear}, {{12, 0.5}, 0, 128}}},
        {"ArrowInCircle",
         "order",
         [] { return ORVArrowInCircleImage::image(); },
         {18, 18},
         [] {
             // The ring probe takes index 0, the app-dependent colour. The chevron probe at index
             // 1 expects the fixed near-white.
             return QList<QColor>{arrowInCircleColour(), kChevron};
         },
         {{{9, 3}}, {{9, 11.8}, 1}, {{9, 8}}}},
        {"NoTripsLogo",
         "order",
         [] { return ORVNoTripsLogo::image(); },
         {52, 67},
         role(&OrvantaLibraryDelegate::textColorLight),
         // Border, inside, a binding loop, between loops, a text bar.
         {{{1, 35}}, {{5, 10}, kClear}, {{8.5, 1}}, {{11, 1}, kClear}, {{25, 15}}},
         false,
         {0, 0, 104, 134}},
        {"ReceiptMail",
         "order",
         [] { return ORVReceiptMenuItems::mailImage(); },
         {18, 13},
         role(&OrvantaLibraryDelegate::textColorLight),
         {{{9, 0.5}}, {{9, 2.5}, kClear}, {{2, 6.5}, kClear}, {{9, 11}, kClear}},
         false,
         {0, 0, 36, 26}},
        {"ReceiptLeftArrow",
         "order",
         [] { return ORVReceiptMenuItems::leftArrowImage(); },
         {18, 18},
         role(&OrvantaLibraryDelegate::textColorLight),
         kArrowInRingProbes},
        {"ReceiptRightArrow",
         "order",
         [] { return ORVReceiptMenuItems::rightArrowImage(); },
         {18, 18},
         role(&OrvantaLibraryDelegate::textColorLight),
         kArrowInRingProbes},
        {"ReceiptRating",
         "order",
         [] { return ORVReceiptMenuItems::ratingImage(); },
         {18, 16},
         role(&OrvantaLibraryDelegate::textColorLight),
         // Bubble, dash, inside, the one's stem.
         {{{9, 0.5}}, {{9, 7.375}}, {{2.5, 10}, kClear}, {{7.19, 7.5}}},
         false,
         {0, 0, 36, 32}},
    };
}

} // namespace artworkcatalogue
