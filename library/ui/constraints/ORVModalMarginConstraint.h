#pragma once

#include "kit/ui/layout/LayoutConstraint.h"

/// The side margin of slide-up dialogs for the device's screen (`ORVAppUtil` gives it).
class ORVModalMarginConstraint : public kit::LayoutConstraint {
    Q_OBJECT
public:
    using kit::LayoutConstraint::LayoutConstraint;

    void adaptToDevice(const kit::DeviceProfile& profile) override;
};
