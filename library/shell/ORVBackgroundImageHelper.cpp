/*
 * Picks each branded screen's background picture. overlayColorForViewController decides whether a
 * light brand lays translucent white or black over the screen. The brand's lightness chooses
 * between two tables of picture names, and addBackgroundImageSuffixIfNeeded adjusts the chosen
 * name for the device. The named picture is then loaded and, when an overlay applies and the
 * picture exists, blended with it. A light brand's order screen skips pictures and gets a flat
 * colour instead.
 */
#include "shell/ORVBackgroundImageHelper.h"

#include "core/ORVAppUtil.h"
#include "core/OrvantaLibrary.h"
#include "ui/base/ORVScreenClass.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "kit/ui/DeviceProfile.h"

namespace {

// The only screen height whose pictures carry a suffix.
constexpr int kSuffixedScreenHeight = 667;

// With no brand delegate installed, the dark-brand rules apply.
bool isLightApp() {
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    return brand && brand->isLightApp();
}

bool isKindOf(const QObject* screen, QStringView className) {
    return ORVScreenClass::isKindOfClass(screen, className);
}

// These two names are used by several rules, so one spelling serves them all.
const char16_t kSwipeGuide[] = u"ORVSwipeGuideViewController";
const char16_t kBookingConfirmation[] = u"ORVBookingConfirmationViewController";

/// The screens of a light brand whose picture is lightened.
const char16_t* const kLightenedScreens[] = {
    u"ORVSignInOrRegisterViewController", kSwipeGuide,
    u"ORVEditUserViewController",         u"ORVPaymentSettingsViewController",
    u"ORVLoyaltyCardViewController",      u"ORVCrudCreditCardViewController",
};

QColor withAlpha(QColor colour, float alpha) {
    colour.setAlphaF(alpha);
    return colour;
}

// A light brand uses only two pictures. The order screen never reaches here.
QString lightBrandImageName(const QObject* screen) {
    return isKindOf(screen, kSwipeGuide) ? QStringLiteral("bg_blur_tall") : QStringLiteral("bg");
}

// The first match wins. Under isQuilletApp every screen except booking confirmation gets
// "background", so only that screen goes on to "bg_blur_dark". A screen matching nothing ends at
// "bg_blur".
QString darkBrandImageName(const QObject* screen) {
    if (ORVAppUtil::isQuilletApp() && !isKindOf(screen, kBookingConfirmation)) {
        return QStringLiteral("background");
    }
    if (isKindOf(screen, kSwipeGuide)) {
        return QStringLiteral("bg_blur_tall");
    }
    if (isKindOf(screen, ORVScreenClass::kBookingViewController)) {
        return QStringLiteral("bg");
    }
    if (isKindOf(screen, u"ORVMenuViewController")) {
        return QStringLiteral("bg_menu");
    }
    if (isKindOf(screen, kBookingConfirmation)) {
        return QStringLiteral("bg_blur_dark");
    }
    return QStringLiteral("bg_blur");
}

} // namespace

// Example: a light brand's guide screen loads "bg_blur_tall", or "bg_blur_tall750" on a 667-point
// phone, with white at half opacity laid over it.
kit::Image ORVBackgroundImageHelper::backgroundImageForViewController(const QObject* screen) {
    const std::optional<QColor> overlay = overlayColorForViewController(screen);
    const bool light = isLightApp();
    if (light && isKindOf(screen, u"ORVOrderViewController")) {
        return UIImage_OrvantaLibrary::backgroundImageFromColor(QColor(240, 240, 240));
    }
    const QString name = light ? lightBrandImageName(screen) : darkBrandImageName(screen);
    const kit::Image image = kit::Image::named(addBackgroundImageSuffixIfNeeded(name));
    // A missing picture stays null rather than becoming a bare overlay.
    if (!overlay || image.isNull()) {
        return image;
    }
    return UIImage_OrvantaLibrary::imageWithOverlayColor(image, *overlay);
}

std::optional<QColor> ORVBackgroundImageHelper::overlayColorForViewController(const QObject* screen) {
    if (!isLightApp()) {
        return std::nullopt;
    }
    // The lightened list is checked first, so a class matching one of its screens and booking
    // confirmation gets white.
    for (const char16_t* lightened : kLightenedScreens) {
        if (isKindOf(screen, lightened)) {
            return withAlpha(Qt::white, 0.5f);
        }
    }
    if (isKindOf(screen, kBookingConfirmation)) {
        return withAlpha(Qt::black, 0.4f);
    }
    return std::nullopt;
}

QString ORVBackgroundImageHelper::addBackgroundImageSuffixIfNeeded(const QString& name) {
    const kit::DeviceProfile profile = kit::DeviceProfile::current();
    // Both the phone idiom and the exact height must hold, so a tablet of that height keeps the
    // plain name. For example, "bg" becomes "bg750".
    if (profile.idiom == kit::DeviceProfile::Idiom::Phone && profile.height == kSuffixedScreenHeight) {
        return name + QStringLiteral("750");
    }
    return name;
}
