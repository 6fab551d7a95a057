#pragma once

#include "ui/buttons/ORVButtonWithUnderline.h"

/// The tab button in white: white title and bar, the faint bar at 30 % opacity.
class ORVButtonWithWhiteUnderline : public ORVButtonWithUnderline {
    Q_OBJECT
public:
    using ORVButtonWithUnderline::ORVButtonWithUnderline;

    void setupColors() override;
};
