#pragma once

#include "ui/buttons/ORVActionButton.h"

/// An outlined pill for white grounds: a clear fill, a 2-point light grey border, a grey title.
/// It has no pressed fill.
class ORVGhostButtonOnWhiteBackground : public ORVActionButton {
    Q_OBJECT
public:
    using ORVActionButton::ORVActionButton;

    static constexpr qreal kBorderWidth = 2;

    void setup() override;
    void setColors() override;
};
