#pragma once

#include "kit/ui/controls/View.h"
#include "kit/ui/layout/NibAwakable.h"

/// A box with a 1-point border in the brand's `borderColor` and corners rounded by 3 points.
class ORVViewWithThinBorder : public kit::View, public kit::NibAwakable {
    Q_OBJECT
public:
    using kit::View::View;

    static constexpr qreal kCornerRadius = 3;
    static constexpr qreal kBorderWidth = 1;

    void awakeFromNib() override;
};
