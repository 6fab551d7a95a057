#pragma once

namespace kit {
struct DeviceProfile;
}

/// The two screen tests of the device-size constraints, made afresh at each use.
class ORVDeviceScreen {
public:
    ORVDeviceScreen() = delete;

    /// A phone (a tablet never is one).
    static bool isPhone(const kit::DeviceProfile& profile);
    /// The screen's height in points.
    static qreal height(const kit::DeviceProfile& profile);
    /// A phone whose screen is 568 points high or less.
    static bool isShortPhone(const kit::DeviceProfile& profile);

    static constexpr qreal kShortPhoneHeight = 568;
};
