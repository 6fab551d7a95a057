#pragma once

#include "ui/buttons/ORVActionButton.h"

/// An action button with square corners and a bold 17-point title.
class ORVRectangleActionButton : public ORVActionButton {
    Q_OBJECT
public:
    using ORVActionButton::ORVActionButton;

    static constexpr qreal kTitlePointSize = 17;

    void setup() override;
};
