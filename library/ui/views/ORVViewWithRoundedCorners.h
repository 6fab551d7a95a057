#pragma once

#include "kit/ui/layout/NibAwakable.h"
#include "ui/views/ORVIgnoreGestureView.h"

/// A view with corners rounded by 5 points that clips its content, on which no gesture begins.
class ORVViewWithRoundedCorners : public ORVIgnoreGestureView, public kit::NibAwakable {
    Q_OBJECT
public:
    using ORVIgnoreGestureView::ORVIgnoreGestureView;

    static constexpr qreal kCornerRadius = 5;

    void awakeFromNib() override;
};
