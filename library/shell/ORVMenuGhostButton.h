#pragma once

#include "ui/buttons/ORVGhostButton.h"

/// The side menu's sign-in button: a ghost button in the brand's menu sign-in colours.
class ORVMenuGhostButton : public ORVGhostButton {
    Q_OBJECT
public:
    using ORVGhostButton::ORVGhostButton;

    void setColors() override;
};
