#pragma once

#include "ui/buttons/ORVActionButton.h"

/// An action button with no fill and a light grey title. It has no pressed fill.
class ORVTransparentActionButton : public ORVActionButton {
    Q_OBJECT
public:
    using ORVActionButton::ORVActionButton;

    void setColors() override;
};
