/*
 * Lists the fixed profiles and resolves the current one. A profile stored with `setCurrent` in the
 * shared CurrentProfile holder wins; otherwise ORV_DEVICE is looked up through `named`, so an
 * unset or unknown name falls back to the default.
 */
#include "kit/ui/DeviceProfile.h"

#include "kit/foundation/SharedRegistry.h"

#include <optional>

namespace kit {

namespace {

// Optional, so that "never set" is distinct from every real profile.
struct CurrentProfile {
    std::optional<DeviceProfile> profile;
};

} // namespace

QList<DeviceProfile> DeviceProfile::all() {
    return {
        {QStringLiteral("320x480"), 320, 480, 2, Idiom::Phone},
        {QStringLiteral("320x568"), 320, 568, 2, Idiom::Phone},
        {QStringLiteral("375x667"), 375, 667, 2, Idiom::Phone},
        {QStringLiteral("414x736"), 414, 736, 3, Idiom::Phone},
        {QStringLiteral("tablet"), 768, 1024, 2, Idiom::Tablet},
    };
}

bool DeviceProfile::isKnownName(const QString& name) {
    const QList<DeviceProfile> profiles = all();
    return std::any_of(profiles.begin(), profiles.end(),
                       [&](const DeviceProfile& p) { return p.name == name; });
}

DeviceProfile DeviceProfile::named(const QString& name) {
    for (const DeviceProfile& profile : all()) {
        if (profile.name == name) {
            return profile;
        }
    }
    return defaultProfile();
}

DeviceProfile DeviceProfile::defaultProfile() {
    // The default is the third entry (375x667), so reordering `all()` changes it.
    return all().at(2);
}

DeviceProfile DeviceProfile::current() {
    auto& holder = shared<CurrentProfile>();
    if (holder.profile) {
        return *holder.profile;
    }
    // Until `setCurrent` is called, the environment is read again on every call rather than
    // cached.
    return named(qEnvironmentVariable("ORV_DEVICE"));
}

void DeviceProfile::setCurrent(const DeviceProfile& profile) {
    shared<CurrentProfile>().profile = profile;
}

} // namespace kit
