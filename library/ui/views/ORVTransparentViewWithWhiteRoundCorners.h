#pragma once

#include "kit/ui/controls/View.h"
#include "kit/ui/layout/NibAwakable.h"

/// A clear pill outlined in white at 50 % opacity, 2 points wide; its corner radius is half the
/// height it has when loaded.
class ORVTransparentViewWithWhiteRoundCorners : public kit::View, public kit::NibAwakable {
    Q_OBJECT
public:
    using kit::View::View;

    static constexpr qreal kBorderWidth = 2;
    static constexpr qreal kBorderAlpha = 0.5;

    void awakeFromNib() override;
};
