#include "shell/ORVBackgroundImageHelper.h"

#include "core/ORVAppUtil.h"
#include "core/OrvantaLibrary.h"
#include "ui/base/ORVScreenClass.h"

#include "kit/ui/DeviceProfile.h"

namespace {

constexpr int kSuffixedScreenHeight = 667;

bool isLightApp() {
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    return brand && brand->isLightApp();
}

bool isKindOf(const QObject* screen, QStringView className) {
    return ORVScreenClass::isKindOfClass(screen, className);
}

const char16_t kSwipeGuide[] = u"ORVSwipeGuideViewController";
const char16_t kBookingConfirmation[] = u"ORVBookingConfirmationViewController";

QString lightBrandImageName(const QObject* screen) {
    return isKindOf(screen, kSwipeGuide) ? QStringLiteral("bg_blur_tall") : QStringLiteral("bg");
}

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

kit::Image ORVBackgroundImageHelper::backgroundImageForViewController(const QObject* screen) {
    const QString name = isLightApp() ? lightBrandImageName(screen) : darkBrandImageName(screen);
    return kit::Image::named(addBackgroundImageSuffixIfNeeded(name));
}

std::optional<QColor> ORVBackgroundImageHelper::overlayColorForViewController(const QObject*) {
    return std::nullopt;
}

QString ORVBackgroundImageHelper::addBackgroundImageSuffixIfNeeded(const QString& name) {
    const kit::DeviceProfile profile = kit::DeviceProfile::current();
    if (profile.idiom == kit::DeviceProfile::Idiom::Phone && profile.height == kSuffixedScreenHeight) {
        return name + QStringLiteral("750");
    }
    return name;
}
