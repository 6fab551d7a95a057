// The processor logos and the card illustrations: each in the outside mark's own fixed colours,
// the same for every brand. The card pictures are shaded by gradients, so their entries check
// colours at probes only.
#include "support/ArtworkCatalogue.h"

#include "artwork/payments/ORVAddCardsImage.h"
#include "artwork/payments/ORVBTLogo.h"
#include "artwork/payments/ORVPayPalLogoWithText.h"
#include "artwork/payments/ORVStripeLogo.h"
#include "artwork/payments/ORVTeaserCard.h"
#include "artwork/payments/ORVTeaserCardTwo.h"

namespace artworkcatalogue {

namespace {

const QColor kWhite = Qt::white;
const QColor kPayPalDarkBlue = QColor::fromRgbF(0.11, 0.163, 0.426, 1);
const QColor kPayPalLightBlue = QColor::fromRgbF(0.1, 0.533, 0.806, 1);
const QColor kPayPalDeepestBlue = QColor::fromRgbF(0.101, 0.123, 0.322, 1);
const QColor kBraintreeCharcoal = QColor::fromRgbF(0.185, 0.178, 0.199, 1);
const QColor kVisaBlue = QColor::fromRgbF(0.12, 0.142, 0.462, 1);

// The four card faces' flat colours; the gradients blend their own.
const Colours kCardColours = [] {
    return QList<QColor>{kWhite,
                         kVisaBlue,
                         kPayPalDarkBlue,
                         kPayPalLightBlue,
                         kPayPalDeepestBlue,
                         QColor::fromRgbF(0.957, 0.528, 0.095, 1),
                         QColor::fromRgbF(0.741, 0.037, 0.115, 1),
                         QColor::fromRgbF(0.15, 0.386, 0.682, 1)};
};

// The ground above the teaser fans' outer cards, at the picture's corners.
const QList<Probe> kTeaserCorners{{{0.25, 0.25}, kClear}, {{38.5, 0.25}, kClear}, {{0.25, 66.5}, kClear}};

} // namespace

QList<Entry> logoAndCardEntries() {
    return {
        {"PayPalLogoWithText",
         "processor-logos",
         [] {
             return ORVPayPalLogoWithText::imageWithMaxSize({172, 44});
         },
         {172, 44},
         [] {
             return QList<QColor>{kPayPalDarkBlue, kPayPalLightBlue, kPayPalDeepestBlue};
         },
         // The gap between monogram and wordmark, the first P, the l, the monograms' overlap.
         {{{44, 20}, kClear}, {{60, 15}}, {{167.5, 30}, 1}, {{20, 15}, 2}},
         false,
         {0, 0, 344, 88}},
        {"BTLogo",
         "processor-logos",
         [] {
             return ORVBTLogo::imageWithMaxSize({200, 26});
         },
         {200, 26},
         [] {
             return QList<QColor>{kBraintreeCharcoal, kWhite};
         },
         // The ground outside the frame line, the frame line, the ground inside it.
         {{{0.5, 0.5}}, {{2.5, 13}, 1}, {{100, 4.5}}},
         false,
         {0, 0, 400, 52}},
        {"StripeLogo",
         "processor-logos",
         [] { return ORVStripeLogo::image(); },
         {106, 26},
         [] {
             return QList<QColor>{Qt::black, kWhite};
         },
         // A corner outside the ring, the ring, the body between ring and letters.
         {{{0.25, 0.25}, kClear}, {{53, 0.85}, 1}, {{53, 4}}},
         false,
         {0, 0, 212, 52}},
        {"AddCardsImage",
         "add-cards",
         [] {
             return ORVAddCardsImage::imageWithMaxSize({40, 24});
         },
         {40, 24},
         kCardColours,
         // Above the outer cards, the notch below the middle ones, the Visa card's I.
         {{{1, 1}, kClear}, {{39, 1}, kClear}, {{20, 23}, kClear}, {{16.25, 8.85}, 1}},
         false,
         {0, 0, 80, 48},
         {},
         true},
        {"TeaserCard",
         "teaser-card",
         [] { return ORVTeaserCard::image(); },
         {39, 67},
         kCardColours,
         kTeaserCorners,
         false,
         {1.25, 1.3, 76.47, 131.4},
         {},
         true},
        {"TeaserCardWithMaxSize",
         "teaser-card",
         [] {
             return ORVTeaserCard::imageWithMaxSize({78, 200});
         },
         {78, 134},
         kCardColours,
         {},
         false,
         {1.25, 1.3, 76.47, 131.4},
         {39, 67},
         true},
        {"TeaserCardTwo",
         "teaser-card-two",
         [] { return ORVTeaserCardTwo::image(); },
         {38, 58},
         kCardColours,
         {},
         false,
         {0, 0, 76, 116},
         {},
         true},
        {"TeaserCardTwoWithMaxSize",
         "teaser-card-two",
         [] {
             return ORVTeaserCardTwo::imageWithMaxSize({76, 200});
         },
         {76, 116},
         kCardColours,
         {},
         false,
         {0, 0, 76, 116},
         {38, 58},
         true},
    };
}

} // namespace artworkcatalogue
