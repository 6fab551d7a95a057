// The booking form and confirmation family of the artwork catalogue.
#include "support/ArtworkCatalogue.h"

#include "artwork/icons/ORVBigAddonImage.h"
#include "artwork/icons/ORVBookTaxiViewIcons.h"
#include "artwork/icons/ORVLockImage.h"
#include "artwork/icons/ORVSmallAddonImages.h"
#include "artwork/icons/ORVSmallInfoIcon.h"
#include "artwork/icons/ORVSwitchAddressArrow.h"
#include "artwork/icons/ORVXImage.h"

namespace artworkcatalogue {

namespace {

// Fixed accent colours of the addon badges; they do not follow the installed brand.
const QColor kStationWagon(5, 109, 159);
const QColor kEnvironmental(114, 189, 28);
// Written as fractions through fromRgbF, so each channel is rounded to the nearest 8-bit step.
const QColor kFossilFreeBlue = QColor::fromRgbF(0.198, 0.69, 0.916, 1);
const QColor kFossilFreeGrey = QColor::fromRgbF(0.808, 0.809, 0.808, 1);
// White is the glyph on a selected badge and the disc of an unselected one.
const QColor kWhite(Qt::white);

// Reads the brand role when the colours are asked for, as in the other families.
Colours role(QColor (OrvantaLibraryDelegate::*which)() const) {
    return [which] { return QList<QColor>{brand(which)}; };
}

// The list is captured by value and returned unchanged whatever brand is installed.
Colours fixed(const QList<QColor>& colours) {
    return [colours] { return colours; };
}

// An unselected badge of the accent scheme: white disc, ring in the line colour, glyph in accent.
Colours unselected(const QColor& accent) {
    // The order sets the probe indices: 0 is the white disc, 1 the line-colour ring, 2 the accent
    // glyph. For the unselected station wagon, (25, 0.5) on the top edge expects the ring (1) and
    // (25, 24) the glyph (2).
    return [accent] { return QList<QColor>{kWhite, brand(&OrvantaLibraryDelegate::lineColor), accent}; };
}

} // namespace

// Selected badges come from imageForAddonWithName with a name and true and expect {accent, white},
// so index 0 is the disc and 1 the glyph. The unselected fossil-free badge has its own fixed grey
// and blue, with no disc, so its disc probes expect clear. The small addons expect half-opaque
// white (alpha 128) at their top edge.
QList<Entry> bookingEntries() {
    return {
        {"BookTaxiPassenger",
         "booking",
         [] { return ORVBookTaxiViewIcons::passengerImage(); },
         {20, 20},
         role(&OrvantaLibraryDelegate::primaryIconColor),
         // Front head ring and its inside; rear head ring and its inside; rear shoulders' base.
         {{{7, 2.5}}, {{7, 6.5}, kClear}, {{13, 2.5}}, {{13, 6.5}, kClear}, {{17.5, 17.5}}},
         false,
         {0, 4, 40, 32}},
        {"BookTaxiClock",
         "booking",
         [] { return ORVBookTaxiViewIcons::clockImage(); },
         {20, 20},
         role(&OrvantaLibraryDelegate::primaryIconColor),
         {{{10, 1.5}}, {{10, 7}}, {{6, 10}, kClear}}},
        {"XImage",
         "booking",
         [] { return ORVXImage::image(); },
         {11, 11},
         role(&OrvantaLibraryDelegate::textColorDark),
         {{{5.5, 5.5}}, {{8.5, 2.5}}, {{5.5, 1}, kClear}},
         false,
         {0, 0, 22, 22}},
        {"SwitchAddressArrow",
         "booking",
         [] { return ORVSwitchAddressArrow::image(); },
         {14, 20},
         role(&OrvantaLibraryDelegate::textColorDark),
         {{{5, 7.5}}, {{5, 1}}, {{9, 12.5}}, {{2, 15}, kClear}, {{12, 5}, kClear}},
         false,
         {0, 0, 28, 40}},
        {"SmallInfoIcon",
         "booking",
         [] { return ORVSmallInfoIcon::image(); },
         {10, 10},
         fixed({kWhite}),
         {{{5, 0.5}}, {{5, 3}}, {{5, 6}}, {{3, 5}, kClear}, {{5, 4}, kClear}}},
        {"LockImage",
         "booking",
         [] { return ORVLockImage::image(); },
         {12, 15},
         role(&OrvantaLibraryDelegate::textColorLight),
         // Body, keyhole, shackle's opening, shackle.
         {{{2, 12.5}}, {{6, 10}, kClear}, {{5.9, 3.5}, kClear}, {{5.9, 0.75}}},
         false,
         {0, 0, 24, 30}},
        {"BigAddonStationWagonSelected",
         "booking",
         [] { return ORVBigAddonImage::imageForAddonWithName(QStringLiteral("StationWagon"), true); },
         {50, 50},
         fixed({kStationWagon, kWhite}),
         {{{5, 25}}, {{25, 0.5}}, {{25, 24}, 1}, {{33.9, 28.4}, 1}}},
        {"BigAddonStationWagonUnselected",
         "booking",
         [] { return ORVBigAddonImage::stationWagonImageSelected(false); },
         {50, 50},
         unselected(kStationWagon),
         {{{5, 25}}, {{25, 0.5}, 1}, {{25, 24}, 2}, {{33.9, 28.4}, 2}},
         false,
         {0, 0, 100, 100}},
        {"BigAddonEnvironmentalSelected",
         "booking",
         [] {
             // The addon is chosen by its name string; true asks for the selected badge.
             return ORVBigAddonImage::imageForAddonWithName(QStringLiteral("EnvironmentallyFriendlyCar"),
                                                            true);
         },
         {50, 50},
         fixed({kEnvironmental, kWhite}),
         {{{5, 25}}, {{27.5, 20}, 1}}},
        {"BigAddonEnvironmentalUnselected",
         "booking",
         [] { return ORVBigAddonImage::environmentalCarImageSelected(false); },
         {50, 50},
         unselected(kEnvironmental),
         {{{5, 25}}, {{25, 0.5}, 1}, {{27.5, 20}, 2}}},
        {"BigAddonFossilFreeSelected",
         "booking",
         [] { return ORVBigAddonImage::imageForAddonWithName(QStringLiteral("FossilFree"), true); },
         {50, 50},
         fixed({kFossilFreeBlue, kWhite}),
         {{{5, 25}}, {{25, 1}}, {{25, 25}, 1}},
         false,
         {0, 0, 100, 100}},
        {"BigAddonFossilFreeUnselected",
         "booking",
         [] { return ORVBigAddonImage::fossilFreeImageSelected(false); },
         {50, 50},
         fixed({kFossilFreeGrey, kFossilFreeBlue}),
         // The inside is clear: no disc.
         {{{5, 25}, kClear}, {{25, 45}, kClear}, {{25, 1}}, {{25, 25}, 1}},
         false,
         {1, 1, 98, 98}},
        {"SmallAddonStationWagon",
         "booking",
         [] { return ORVSmallAddonImages::stationWagonImage(); },
         {28, 28},
         fixed({kWhite}),
         {{{14, 12.5}}, {{14, 5}, kClear}, {{14, 20}, kClear}, {{14, 0.5}, 0, 128}}},
        {"SmallAddonEnvironmentalCar",
         "booking",
         [] { return ORVSmallAddonImages::environmentalCarImage(); },
         {28, 28},
         fixed({kWhite}),
         {{{15.5, 12.1}}, {{14, 5}, kClear}, {{14, 0.5}, 0, 128}}},
        {"SmallAddonFossilFree",
         "booking",
         [] { return ORVSmallAddonImages::fossilFreeImage(); },
         {28, 28},
         fixed({kWhite}),
         {{{14, 14}}, {{5, 14}, kClear}, {{14, 0.5}, 0, 128}}},
        {"SmallAddonPlus",
         "booking",
         [] { return ORVSmallAddonImages::plusImage(); },
         {12, 12},
         fixed({kWhite}),
         {{{6, 6}}, {{6, 0.5}}, {{2, 2}, kClear}},
         false,
         {0, 0, 24, 24}},
    };
}

} // namespace artworkcatalogue
