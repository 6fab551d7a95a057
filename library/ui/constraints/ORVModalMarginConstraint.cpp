/*
 * Always replaces the constant with the app's modal padding; the profile passed in is not used.
 */
#include "ui/constraints/ORVModalMarginConstraint.h"

#include "core/ORVAppUtil.h"

void ORVModalMarginConstraint::adaptToDevice(const kit::DeviceProfile&) {
    setConstant(ORVAppUtil::modalPaddingForDevice());
}
