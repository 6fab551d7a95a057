/*
 * Sets the constant to one over the app's screen scale, so scale 2 gives 0.5.
 */
#include "ui/constraints/ORVThinHorizontalLineConstraint.h"

#include "core/ORVAppUtil.h"

void ORVThinHorizontalLineConstraint::adaptToDevice(const kit::DeviceProfile&) {
    setConstant(1.0 / static_cast<qreal>(ORVAppUtil::scale()));
}
