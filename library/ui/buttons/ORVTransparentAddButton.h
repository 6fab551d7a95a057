#pragma once

#include "kit/ui/controls/Button.h"
#include "kit/ui/layout/NibAwakable.h"

/// An outlined white button with a plus sign near its right edge, for "add" rows over the brand
/// background. The outline and plus are drawn for the size it has when it is set up.
class ORVTransparentAddButton : public kit::Button, public kit::NibAwakable {
    Q_OBJECT
public:
    using kit::Button::Button;

    /// Made in code: takes `frame`, then `setup`.
    void initWithFrame(const QRect& frame);
    /// The set-up of a button from a layout resource.
    void awakeFromNib() override;

    /// White title, title insets, and `createBackground` as the normal-state background.
    void setup();

    /// The outline and the plus drawn in device pixels for the button's size; no picture (a
    /// null image) for a button with no area.
    kit::Image createBackground() const;
};
