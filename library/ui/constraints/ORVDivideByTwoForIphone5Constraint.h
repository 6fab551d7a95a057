#pragma once

#include "kit/ui/layout/LayoutConstraint.h"

/// A positive spacing that is halved on phones whose screen is 568 points high or less.
class ORVDivideByTwoForIphone5Constraint : public kit::LayoutConstraint {
    Q_OBJECT
public:
    using kit::LayoutConstraint::LayoutConstraint;

    void adaptToDevice(const kit::DeviceProfile& profile) override;
};
