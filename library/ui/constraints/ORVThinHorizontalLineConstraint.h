#pragma once

#include "kit/ui/layout/LayoutConstraint.h"

/// A hairline one device pixel thick: one point divided by the screen's whole-number scale.
class ORVThinHorizontalLineConstraint : public kit::LayoutConstraint {
    Q_OBJECT
public:
    using kit::LayoutConstraint::LayoutConstraint;

    void adaptToDevice(const kit::DeviceProfile& profile) override;
};
