#pragma once

#include <QImage>
#include <QString>

/// The icons of payment methods held by the card processor: drawn or bundled pictures for the
/// brands the library knows, the active processor's logo for the rest.
class ORVPaymentIconHelper {
public:
    ORVPaymentIconHelper() = delete;

    /// The large icon: the Eurocard wordmark (at its own size) for a brand that contains
    /// "eurocard" in any letter case; otherwise the active processor's logo for the brand at
    /// `width` x `height` points, or no image while there is no processor.
    static QImage cardIconForBrand(const QString& brand, int width, int height);

    /// The small icon: the library's picture "card_small_visa", "card_small_master",
    /// "card_small_amex", "card_small_euro" or "card_small_pp" followed by `ending`, for the first
    /// of "visa", "mastercard", "amex", "eurocard" and "paypal" that the lower-cased brand
    /// contains; `cardIconForBrand` at the same size for any other brand or none.
    static QImage smallCardIconForBrand(const QString& brand, int width, int height, const QString& ending);
};
