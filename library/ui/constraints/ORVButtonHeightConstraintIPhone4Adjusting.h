#pragma once

#include "kit/ui/layout/LayoutConstraint.h"

/// A button height of 35 points on phones lower than 568 points and 55 everywhere else; the
/// layout's own constant is always replaced.
class ORVButtonHeightConstraintIPhone4Adjusting : public kit::LayoutConstraint {
    Q_OBJECT
public:
    using kit::LayoutConstraint::LayoutConstraint;

    void adaptToDevice(const kit::DeviceProfile& profile) override;
};
