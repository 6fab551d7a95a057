#pragma once

#include "kit/ui/scroll/ScrollView.h"

/// A scroll view that takes touches only where one of its views does: a touch on an empty part
/// of its content goes to the views behind it (and so does not scroll it).
class ORVScrollView : public kit::ScrollView {
    Q_OBJECT
public:
    explicit ORVScrollView(QWidget* parent = nullptr);

    /// Whether a touch at `point` (in this view's coordinates) is this view's: when one of its
    /// views (in the content or added above it) that is shown, not fully transparent and takes
    /// touches contains it.
    bool pointInside(const QPoint& point) const;

protected:
    void showEvent(QShowEvent* event) override;
};
