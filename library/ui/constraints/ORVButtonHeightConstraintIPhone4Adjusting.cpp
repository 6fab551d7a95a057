/*
 * Sets a fixed button height from the device's screen whenever the layout adapts to it.
 */
#include "ui/constraints/ORVButtonHeightConstraintIPhone4Adjusting.h"

#include "ui/constraints/ORVDeviceScreen.h"

namespace {

constexpr qreal kLowButtonHeight = 35;
constexpr qreal kButtonHeight = 55;

} // namespace

void ORVButtonHeightConstraintIPhone4Adjusting::adaptToDevice(const kit::DeviceProfile& profile) {
    // The test is strictly lower: a 568-point phone gets 55, a 480-point phone gets 35.
    const bool lowPhone = ORVDeviceScreen::isPhone(profile) &&
                          ORVDeviceScreen::height(profile) < ORVDeviceScreen::kShortPhoneHeight;
    setConstant(lowPhone ? kLowButtonHeight : kButtonHeight);
}
