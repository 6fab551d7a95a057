#pragma once

#include "kit/ui/layout/LayoutConstraint.h"

/// A spacing that disappears on phones whose screen is 568 points high or less.
class ORVIphone5ZeroConstantConstraint : public kit::LayoutConstraint {
    Q_OBJECT
public:
    using kit::LayoutConstraint::LayoutConstraint;

    void adaptToDevice(const kit::DeviceProfile& profile) override;
};
