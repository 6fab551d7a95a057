/*
 * Answers brand, device and locale questions by reading shared state at each call. The brand comes
 * from the client configuration singleton, the screen from `kit::DeviceProfile::current()`, and
 * the version from the main bundle. Nothing is cached, so answers follow configuration or device
 * changes at once.
 */
#include "core/ORVAppUtil.h"

#include "core/ORVClientConfigManager.h"
#include "core/ORVTexts.h"
#include "kit/foundation/Bundle.h"
#include "kit/ui/DeviceProfile.h"

#include <cmath>

namespace {

bool brandIs(QStringView identifier) {
    // When no layer set "Brand", the null text matches no brand, so every brand test is false.
    return ORVClientConfigManager::sharedManager().brand() == identifier;
}

/// The screen height the paddings go by, or nothing on a device that is not a phone.
std::optional<int> phoneScreenHeight() {
    const kit::DeviceProfile profile = kit::DeviceProfile::current();
    if (profile.idiom != kit::DeviceProfile::Idiom::Phone) {
        return std::nullopt;
    }
    return profile.height;
}

} // namespace

qint64 ORVAppUtil::screenWidth() {
    return kit::DeviceProfile::current().width;
}

qint64 ORVAppUtil::screenHeight() {
    return kit::DeviceProfile::current().height;
}

qint64 ORVAppUtil::scale() {
    // Scale is cut toward zero, for example 2.6 gives 2 and 3.0 gives 3.
    return static_cast<qint64>(std::trunc(kit::DeviceProfile::current().scale));
}

bool ORVAppUtil::isOrvantaApp() {
    return brandIs(u"orvanta");
}
bool ORVAppUtil::isDunstaveApp() {
    return brandIs(u"dunstave");
}
bool ORVAppUtil::isVelmoraApp() {
    return brandIs(u"velmora");
}
bool ORVAppUtil::isBrisvaneApp() {
    return brandIs(u"brisvane");
}
bool ORVAppUtil::isQuilletApp() {
    return brandIs(u"quillet");
}
bool ORVAppUtil::isTellanoApp() {
    return brandIs(u"tellano");
}
bool ORVAppUtil::isAmbrethApp() {
    return brandIs(u"ambreth");
}
bool ORVAppUtil::isPellucyApp() {
    return brandIs(u"pellucy");
}
bool ORVAppUtil::isMarrowindApp() {
    return brandIs(u"marrowind");
}
bool ORVAppUtil::isGondrelApp() {
    return brandIs(u"gondrel");
}

QString ORVAppUtil::currentAppVersion() {
    return kit::Bundle::mainBundle().shortVersionString();
}

QString ORVAppUtil::phoneNumberPrefix() {
    if (isPellucyApp()) {
        return QStringLiteral("+358");
    }
    // Every other brand takes the localized text as it stands.
    return ORVTexts::text(QStringLiteral("local_phone_digits"));
}

QString ORVAppUtil::defaultCountryCode() {
    // `remove` acts on the returned copy and strips every "+", for example "+358" gives "358"; a
    // prefix without "+" is returned unchanged.
    return phoneNumberPrefix().remove(u'+');
}

bool ORVAppUtil::shouldAddLeadingZeroToNumberWithCountryCode(std::optional<double> countryCode) {
    // An absent code gives false, and the comparison is exact on the double: 46.0 gives true, 46.5
    // gives false.
    return countryCode.has_value() && *countryCode == 46;
}

int ORVAppUtil::modalPaddingForDevice() {
    const std::optional<int> height = phoneScreenHeight();
    // An empty optional never equals a number, so tablets and other non-phones fall through to 16.
    // Example: a 667-point phone skips 48 and gets 32.
    if (height == 736) {
        return 48;
    }
    return height == 667 ? 32 : 16;
}

int ORVAppUtil::cardPaddingForDevice() {
    const std::optional<int> height = phoneScreenHeight();
    // The same empty-optional rule gives 16 on non-phones; here both listed heights share 32.
    return height == 736 || height == 667 ? 32 : 16;
}

QTimeZone ORVAppUtil::timeZoneForApp() {
    // "pellucy" is at home in Finland (calling code 358), as "tellano" is.
    if (isPellucyApp() || isTellanoApp()) {
        // Zones are looked up by IANA id through `QTimeZone`.
        return QTimeZone(QByteArrayLiteral("Europe/Helsinki"));
    }
    return QTimeZone(QByteArrayLiteral("Europe/Stockholm"));
}
