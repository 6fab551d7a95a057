/*
 * Picks the picture for a payment brand by looking for known words in the brand text. Bundled
 * small pictures come first, then the Eurocard artwork. Anything else gets the active processor's
 * logo, looked up through the payment service at call time.
 */
#include "payments/ORVPaymentIconHelper.h"

#include "artwork/payments/ORVPayEurocardImage.h"
#include "core/OrvantaLibrary.h"
#include "kit/ui/controls/Image.h"
#include "payments/ORVPaymentManager.h"

#include <array>
#include <utility>

QImage ORVPaymentIconHelper::cardIconForBrand(const QString& brand, int width, int height) {
    // Checked before the processor is asked, so the Eurocard artwork is used even when a processor
    // exists, and `width` and `height` are ignored for it.
    if (brand.toLower().contains(QStringLiteral("eurocard"))) {
        return ORVPayEurocardImage::image();
    }
    const auto platform = ORVPaymentManager::sharedInstance().paymentPlatform();
    // With no active adapter the result is a null QImage.
    return platform ? platform->logoFromBrandName(brand, QSizeF(width, height)) : QImage();
}

QImage ORVPaymentIconHelper::smallCardIconForBrand(const QString& brand, int width, int height,
                                                   const QString& ending) {
    // The order matters because the first word found wins: "Mastercard Eurocard" contains
    // "mastercard" first, so it gets "card_small_master".
    static const std::array<std::pair<const char*, const char*>, 5> pictures = {{
        {"visa", "card_small_visa"},
        {"mastercard", "card_small_master"},
        {"amex", "card_small_amex"},
        {"eurocard", "card_small_euro"},
        {"paypal", "card_small_pp"},
    }};
    const QString lowerCased = brand.toLower();
    const kit::Bundle* bundle = OrvantaLibrary::libraryBundle();
    for (const auto& [word, picture] : pictures) {
        if (lowerCased.contains(QLatin1String(word))) {
            // Once a word matches, a missing library bundle gives a null image. It does not fall
            // back to the processor logo.
            return bundle ? kit::Image::named(QLatin1String(picture) + ending, *bundle).bitmap() : QImage();
        }
    }
    // Reached only when none of the five words occurs in the lower-cased brand.
    return cardIconForBrand(brand, width, height);
}
