#pragma once

#include "ui/buttons/ORVActionButton.h"

/// A white action button with its title in the brand's badge colour. It has no pressed fill.
class ORVWhiteActionButtonWithErrorText : public ORVActionButton {
    Q_OBJECT
public:
    using ORVActionButton::ORVActionButton;

    void setColors() override;
};
