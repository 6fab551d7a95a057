#pragma once

#include "kit/ui/controls/Button.h"
#include "kit/ui/layout/NibAwakable.h"

/// An outlined pill for dark grounds: a 2-point white border at 50 % opacity and a corner radius
/// of half its height when loaded. Its title colours are the layout resource's.
class ORVGhostButtonOnForDarkBackground : public kit::Button, public kit::NibAwakable {
    Q_OBJECT
public:
    using kit::Button::Button;

    static constexpr qreal kBorderWidth = 2;
    static constexpr qreal kBorderAlpha = 0.5;

    void awakeFromNib() override;
};
