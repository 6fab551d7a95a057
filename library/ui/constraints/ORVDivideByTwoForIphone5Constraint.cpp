/*
 * Halves a positive constant on short phones, so 20 becomes 10; a zero or negative constant stays
 * as it is.
 */
#include "ui/constraints/ORVDivideByTwoForIphone5Constraint.h"

#include "ui/constraints/ORVDeviceScreen.h"

void ORVDivideByTwoForIphone5Constraint::adaptToDevice(const kit::DeviceProfile& profile) {
    if (constant() > 0 && ORVDeviceScreen::isShortPhone(profile)) {
        setConstant(constant() * 0.5);
    }
}
