#pragma once

#include "ui/buttons/ORVActionButton.h"

/// A square button of white regular 13-point text on black at 25 % opacity; its titles keep
/// their case and always go to the normal state. It has no pressed fill.
class ORVSecondaryActionButton : public ORVActionButton {
    Q_OBJECT
public:
    using ORVActionButton::ORVActionButton;

    static constexpr qreal kTitlePointSize = 13;
    static constexpr qreal kFillAlpha = 0.25;

    void setup() override;
    void setColors() override;
    /// Sets the normal-state title as it is, whatever `state` says.
    void setTitle(const QString& title, State state) override;
    using ORVActionButton::setTitle;
};
