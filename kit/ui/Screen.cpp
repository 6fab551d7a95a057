/*
 * Wraps a device profile and reports the whole screen at the origin, in points or in device
 * pixels.
 */
#include "kit/ui/Screen.h"

namespace kit {

Screen Screen::mainScreen() {
    return Screen(DeviceProfile::current());
}

Screen::Screen(const DeviceProfile& profile) : m_profile(profile) {}

QRect Screen::bounds() const {
    return {QPoint(0, 0), m_profile.size()};
}

QRect Screen::nativeBounds() const {
    return {QPoint(0, 0), m_profile.pixelSize()};
}

} // namespace kit
