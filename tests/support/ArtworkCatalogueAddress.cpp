// The address and favourites family of the artwork catalogue.
#include "support/ArtworkCatalogue.h"

#include "artwork/icons/ORVAddressIcons.h"
#include "artwork/icons/ORVHomeIcon.h"
#include "artwork/icons/ORVMapMyPositionButton.h"
#include "artwork/icons/ORVNearestImage.h"
#include "artwork/icons/ORVNoFavoritesIcon.h"
#include "artwork/icons/ORVPinAddress.h"
#include "artwork/icons/ORVStarImage.h"
#include "artwork/icons/ORVWorkIcon.h"

namespace artworkcatalogue {

namespace {

// Wraps the role in a function so the brand colour is read when the colours are asked for, not
// when the entry is built, which lets the same entry follow whichever delegate is installed at
// check time.
Colours role(QColor (OrvantaLibraryDelegate::*which)() const) {
    return [which] { return QList<QColor>{brand(which)}; };
}

// The star's outline and its empty centre, on a 22x22 image of the 24x24 drawing.
const QList<Probe> kStarProbes{{{11, 3.2}}, {{11, 11.9}, kClear}, {{11, 0.5}, kClear}};

} // namespace

// Fields follow Entry's order: name, sheet, maker, size, colours, probes, alwaysOriginal,
// inkBounds, nominalSize. A probe without an index expects colour 0. For the pin, the 24x30 ink
// rectangle covers the whole 12x15-point image in canvas units.
QList<Entry> addressEntries() {
    return {
        {"AddressNearby",
         "address",
         [] { return ORVAddressIcons::nearbyImage(); },
         {24, 24},
         role(&OrvantaLibraryDelegate::primaryButtonColor),
         {{{12, 2}}, {{12, 12}, kClear}, {{4, 12}}}},
        {"AddressOnMap",
         "address",
         [] { return ORVAddressIcons::onMapImage(); },
         {24, 24},
         role(&OrvantaLibraryDelegate::primaryButtonColor),
         {{{12, 2}}, {{12, 11.5}}, {{12, 15}, kClear}, {{9, 11.5}, kClear}}},
        {"PinAddress",
         "address",
         [] { return ORVPinAddress::image(); },
         {12, 15},
         role(&OrvantaLibraryDelegate::textColorDark),
         {{{6, 2}}, {{6, 6}, kClear}, {{6, 13}}},
         false,
         {0, 0, 24, 30}},
        {"NearestImage",
         "address",
         [] { return ORVNearestImage::image(); },
         {16, 16},
         [] { return QList<QColor>{QColor::fromRgbF(0.557, 0.559, 0.543, 1)}; },
         {{{8, 6}}, {{2, 14}, kClear}}},
        {"StarUnchecked",
         "address",
         [] {
             // The star is asked for at a 22x22 maximum, which becomes the entry's size, while its
             // drawing's own 24x24 size goes into nominalSize.
             return ORVStarImage::uncheckedStarWithMaxSize({22, 22});
         },
         {22, 22},
         [] { return QList<QColor>{QColor(145, 145, 145)}; },
         kStarProbes,
         false,
         {2, 3, 44, 42},
         {24, 24}},
        {"StarChecked",
         "address",
         [] {
             // Same size, probes and ink bounds as the unchecked star; only the expected colour
             // changes, here to the primary button colour.
             return ORVStarImage::checkedStarWithMaxSize({22, 22});
         },
         {22, 22},
         role(&OrvantaLibraryDelegate::primaryButtonColor),
         kStarProbes,
         false,
         {2, 3, 44, 42},
         {24, 24}},
        {"MapMyPositionButton",
         "address",
         [] { return ORVMapMyPositionButton::imageWithColor(callerColour()); },
         {54, 54},
         [] { return QList<QColor>{callerColour()}; },
         {{{27.5, 25}}, {{5, 5}, kClear}, {{27, 15}, kClear}},
         false,
         {33, 39, 36, 36}},
        {"HomeIcon",
         "address",
         [] { return ORVHomeIcon::image(); },
         {18, 18},
         role(&OrvantaLibraryDelegate::primaryIconColor),
         // Ground, door's inside, roof's peak, left wall.
         {{{9, 15}}, {{9, 12.5}, kClear}, {{9, 3}}, {{3.5, 11}}},
         false,
         {0, 5, 36, 26}},
        {"WorkIcon",
         "address",
         [] { return ORVWorkIcon::image(); },
         {18, 18},
         role(&OrvantaLibraryDelegate::primaryIconColor),
         // Outline, middle compartment, strap, handle's inside, handle.
         {{{0.5, 10}}, {{9, 10}, kClear}, {{3.5, 10}}, {{9, 3.5}, kClear}, {{9, 2.5}}},
         false,
         {0, 4, 36, 28}},
        {"NoFavoritesIcon",
         "address",
         [] { return ORVNoFavoritesIcon::image(); },
         {64, 64},
         role(&OrvantaLibraryDelegate::textColorLight),
         {{{32, 1}}, {{32, 32}, kClear}, {{32, 20.5}}, {{32, 5}, kClear}}},
    };
}

} // namespace artworkcatalogue
