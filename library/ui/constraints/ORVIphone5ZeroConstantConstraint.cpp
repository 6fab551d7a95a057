/*
 * On short phones the constant becomes zero whatever its sign; on other devices the layout's value
 * is kept.
 */
#include "ui/constraints/ORVIphone5ZeroConstantConstraint.h"

#include "ui/constraints/ORVDeviceScreen.h"

void ORVIphone5ZeroConstantConstraint::adaptToDevice(const kit::DeviceProfile& profile) {
    if (ORVDeviceScreen::isShortPhone(profile)) {
        setConstant(0);
    }
}
