/*
 * Answers each device test using a kit screen built afresh from the given profile.
 */
#include "ui/constraints/ORVDeviceScreen.h"

#include "kit/ui/Screen.h"

bool ORVDeviceScreen::isPhone(const kit::DeviceProfile& profile) {
    return kit::Screen(profile).isPhone();
}

qreal ORVDeviceScreen::height(const kit::DeviceProfile& profile) {
    const kit::Screen screen(profile);
    // Native pixels divided by the native scale gives points: 1136 / 2 = 568.
    return screen.nativeBounds().height() / screen.nativeScale();
}

bool ORVDeviceScreen::isShortPhone(const kit::DeviceProfile& profile) {
    return isPhone(profile) && height(profile) <= kShortPhoneHeight;
}
