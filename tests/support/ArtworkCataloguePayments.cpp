// The payment-method and card-state family of the artwork catalogue.
#include "support/ArtworkCatalogue.h"

#include "artwork/payments/ORVPayEurocardImage.h"
#include "artwork/payments/ORVPayInvoiceImage.h"

namespace artworkcatalogue {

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
    };
}

} // namespace artworkcatalogue
