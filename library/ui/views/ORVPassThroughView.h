#pragma once

#include "kit/ui/controls/View.h"

/// A view that takes touches only where one of its subviews does: a touch on its empty parts
/// goes to the views behind it.
class ORVPassThroughView : public kit::View {
    Q_OBJECT
public:
    explicit ORVPassThroughView(QWidget* parent = nullptr);

    /// Whether a touch at `point` (in this view's coordinates) is this view's: when a subview that
    /// is shown, not fully transparent and takes touches contains it.
    bool pointInside(const QPoint& point) const;

protected:
    void showEvent(QShowEvent* event) override;
};
