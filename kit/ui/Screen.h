#pragma once

#include "kit/ui/DeviceProfile.h"

#include <QRect>

namespace kit {

/// The screen of the device the application runs on, read from the current device profile.
/// Points are logical pixels; the scale says how many device pixels make one point.
class Screen {
public:
    /// The screen of the current device profile.
    static Screen mainScreen();

    explicit Screen(const DeviceProfile& profile);

    const DeviceProfile& profile() const { return m_profile; }
    /// The whole screen in points, at the origin.
    QRect bounds() const;
    /// The whole screen in device pixels.
    QRect nativeBounds() const;
    qreal scale() const { return m_profile.scale; }
    qreal nativeScale() const { return m_profile.scale; }
    DeviceProfile::Idiom userInterfaceIdiom() const { return m_profile.idiom; }
    bool isPhone() const { return m_profile.idiom == DeviceProfile::Idiom::Phone; }

private:
    DeviceProfile m_profile;
};

} // namespace kit
