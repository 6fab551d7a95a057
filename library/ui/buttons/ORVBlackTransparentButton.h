#pragma once

#include "ui/buttons/ORVActionButton.h"

/// An action button whose natural size takes in its title insets.
class ORVBlackTransparentButton : public ORVActionButton {
    Q_OBJECT
public:
    using ORVActionButton::ORVActionButton;

    /// The natural size, widened by the title insets' left and right and heightened by their
    /// top and bottom.
    QSize sizeHint() const override;
};
