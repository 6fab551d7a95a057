#pragma once

#include "ui/buttons/ORVActionButton.h"

/// An action button in the brand's delete colours. It has no pressed fill.
class ORVDeleteActionButton : public ORVActionButton {
    Q_OBJECT
public:
    using ORVActionButton::ORVActionButton;

    void setColors() override;
};
