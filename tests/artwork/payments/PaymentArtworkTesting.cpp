/*
 * Helpers shared by the payment-artwork tests. useDeviceScale replaces the current device profile
 * with a copy of the default profile in which only the scale differs. rgba builds a QColor from
 * fractional channels. pictures lists each drawn image under a name, together with a maker that
 * fits it into a maximum size and its nominal size, so a test can loop over every image in one
 * pass.
 */
#include "PaymentArtworkTesting.h"

#include "artwork/payments/ORVAddCardsImage.h"
#include "artwork/payments/ORVBTLogo.h"
#include "artwork/payments/ORVPayPalLogoWithText.h"
#include "artwork/payments/ORVStripeLogo.h"
#include "artwork/payments/ORVTeaserCard.h"
#include "artwork/payments/ORVTeaserCardTwo.h"

#include "kit/ui/DeviceProfile.h"

namespace paymentartwork {

void useDeviceScale(qreal scale) {
    // Starting from the default profile, not the current one, means a scale or any other profile
    // change from an earlier test does not carry over.
    kit::DeviceProfile profile = kit::DeviceProfile::defaultProfile();
    profile.scale = scale;
    kit::DeviceProfile::setCurrent(profile);
}

QColor rgba(qreal red, qreal green, qreal blue, qreal alpha) {
    // QColor::fromRgbF takes float channels from 0 to 1, hence the casts. With alpha defaulting to
    // 1, rgba(1, 0.5, 0) is an opaque orange.
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                            static_cast<float>(alpha));
}

QList<Picture> pictures() {
    return {
        {"PayPalLogoWithText",
         [](const QSizeF& size) { return ORVPayPalLogoWithText::imageWithMaxSize(size); },
         ORVPayPalLogoWithText::imageSize()},
        {"BTLogo", [](const QSizeF& size) { return ORVBTLogo::imageWithMaxSize(size); },
         ORVBTLogo::imageSize()},
        // The badge has no size argument: it is always its nominal size.
        {"StripeLogo", [](const QSizeF&) { return ORVStripeLogo::image(); }, ORVStripeLogo::imageSize()},
        {"AddCardsImage", [](const QSizeF& size) { return ORVAddCardsImage::imageWithMaxSize(size); },
         ORVAddCardsImage::imageSize()},
        {"TeaserCard", [](const QSizeF& size) { return ORVTeaserCard::imageWithMaxSize(size); },
         ORVTeaserCard::imageSize()},
        {"TeaserCardTwo", [](const QSizeF& size) { return ORVTeaserCardTwo::imageWithMaxSize(size); },
         ORVTeaserCardTwo::imageSize()},
    };
}

} // namespace paymentartwork
