// The payment-method and card-state family of the artwork catalogue.
#include "support/ArtworkCatalogue.h"

#include "artwork/payments/ORVAddCardImage.h"
#include "artwork/payments/ORVAddPayPalImage.h"
#include "artwork/payments/ORVCardExpireSmallIcons.h"
#include "artwork/payments/ORVPayCarImage.h"
#include "artwork/payments/ORVPayEurocardImage.h"
#include "artwork/payments/ORVPayInvoiceImage.h"
#include "artwork/payments/ORVPaymentWarningCircle.h"
#include "artwork/payments/ORVScanCardImage.h"

namespace artworkcatalogue {

namespace {

const QColor kOffWhite = QColor::fromRgbF(1, 0.998, 0.995, 1);
const QColor kCardLightGrey = QColor::fromRgbF(0.797, 0.797, 0.797, 1);
const QColor kCardGrey = QColor::fromRgbF(0.36, 0.36, 0.36, 1);

QColor errorColour() {
    return brand(&OrvantaLibraryDelegate::alertHeaderBackgroundColorError);
}

// The card, the badge's inside, the plus, and the blank middle of the card.
const QList<Probe> kCardProbes{{{0.5, 15}}, {{26, 3}, 2}, {{29.5, 5}, 1}, {{33, 12}, kClear}};

} // namespace

QList<Entry> paymentEntries() {
    return {
        {"PayEurocardImage",
         "payment",
         [] { return ORVPayEurocardImage::image(); },
         {40, 4},
         [] { return QList<QColor>{QColor::fromRgbF(0.1, 0.1, 0.1)}; },
         // The stem of the E; the counter of the O.
         {{{0.5, 2}}, {{16.9, 2}, kClear}},
         false,
         {0, 0, 80, 8}},
        {"PayInvoiceImage",
         "payment",
         [] { return ORVPayInvoiceImage::image(); },
         {16, 20},
         [] { return QList<QColor>{QColor(54, 54, 54)}; },
         // The sheet, the folded corner, and the three text lines cut out of the sheet.
         {{{1.5, 15}}, {{13.5, 4.5}}, {{4.5, 3.5}, kClear}, {{8, 8.5}, kClear}, {{8, 10.5}, kClear}},
         false,
         {0, 0, 32, 40}},
        {"ScanCardImage",
         "payment",
         [] {
             return ORVScanCardImage::imageWithMaxSize({23, 18});
         },
         {23, 18},
         [] { return QList<QColor>{Qt::white}; },
         // The lens's centre, its outer ring, the body's side, the shutter button.
         {{{11.5, 10}, kClear}, {{11.5, 4.5}}, {{0.5, 10}}, {{4.5, 2}}},
         false,
         {0, 0, 46, 36}},
        {"PaymentWarningCircle",
         "payment",
         [] { return ORVPaymentWarningCircle::imageWithBackgroundColor(callerColour()); },
         {35, 35},
         [] {
             return QList<QColor>{callerColour(), errorColour()};
         },
         // Disc, rim, triangle, and the exclamation mark's bar and dot in the disc's colour.
         {{{17.5, 5}}, {{17.5, 0.5}, 1}, {{12.5, 22}, 1}, {{17.49, 16.32}}, {{17.49, 21.82}}},
         false,
         {0, 0, 70, 70}},
        {"PaymentWarningCircleOnClear",
         "payment",
         [] { return ORVPaymentWarningCircle::imageWithBackgroundColor(Qt::transparent); },
         {35, 35},
         [] { return QList<QColor>{errorColour()}; },
         // The rim and the triangle stay; the disc and the mark are clear.
         {{{17.5, 5}, kClear}, {{17.5, 0.5}}, {{12.5, 22}}, {{17.49, 16.32}, kClear}}},
        {"CardExpireIcon",
         "payment",
         [] { return ORVCardExpireSmallIcons::expireIcon(); },
         {16, 16},
         [] {
             return QList<QColor>{brand(&OrvantaLibraryDelegate::badgeColor), kOffWhite};
         },
         {{{3, 8}}, {{8, 4}, 1}, {{10.5, 10.5}, 1}}},
        {"CardErrorIcon",
         "payment",
         [] { return ORVCardExpireSmallIcons::errorIcon(); },
         {16, 16},
         [] {
             return QList<QColor>{brand(&OrvantaLibraryDelegate::badgeColor), kOffWhite};
         },
         // Disc, the sign, and its exclamation mark's bar in the disc's colour.
         {{{3, 4}}, {{5, 10.5}, 1}, {{8, 7}}},
         false,
         {0, 0, 32, 32}},
        {"PayCarImage",
         "payment",
         [] {
             return ORVPayCarImage::imageWithMaxSize({30, 12});
         },
         {30, 12},
         [] { return QList<QColor>{QColor::fromRgbF(0.333, 0.333, 0.333, 1)}; },
         // Body, a window, a wheel's hub.
         {{{2.5, 7}}, {{6, 3.25}, kClear}, {{6.91, 9.73}, kClear}},
         false,
         {0.3, 0.52, 59.4, 23.11}},
        {"AddCardImage",
         "payment",
         [] {
             return ORVAddCardImage::imageWithMaxSize({36, 26});
         },
         {36, 26},
         [] {
             return QList<QColor>{kCardLightGrey, kCardGrey, Qt::white};
         },
         kCardProbes + QList<Probe>{{{3.5, 18}}},
         false,
         {0, 0, 72, 52}},
        {"AddPayPalImage",
         "payment",
         [] {
             return ORVAddPayPalImage::imageWithMaxSize({36, 26});
         },
         {36, 26},
         [] {
             return QList<QColor>{kCardLightGrey,
                                  kCardGrey,
                                  Qt::white,
                                  QColor::fromRgbF(0.005, 0.123, 0.454, 1),
                                  QColor::fromRgbF(0.066, 0.536, 0.839, 1),
                                  QColor::fromRgbF(0.007, 0.082, 0.337, 1)};
         },
         {{{0.5, 15}}, {{26, 3}, 2}, {{29.5, 5}, 1}, {{4, 20}, kClear}},
         false,
         {0, 0, 72, 52}},
    };
}

} // namespace artworkcatalogue
