#pragma once

#include "kit/ui/gestures/TouchView.h"
#include "kit/ui/layout/NibAwakable.h"

/// A row that lights up while a finger is on it: its background takes `touchColor` (the brand's
/// `headerColor` once loaded; white when unset) for the touch and returns to what it was after,
/// whether the touch ends or is cancelled. It keeps its touches.
class ORVChangeBackgroundColorOnTouchView : public kit::TouchView, public kit::NibAwakable {
    Q_OBJECT
public:
    using kit::TouchView::TouchView;

    void awakeFromNib() override;

    void touchesBegan(const kit::Touch& touch) override;
    void touchesEnded(const kit::Touch& touch) override;
    void touchesCancelled(const kit::Touch& touch) override;

    /// While a touch is on: the background from before it, and false again.
    void resetBackgroundColor();

    QColor touchColor() const { return m_touchColor; }
    void setTouchColor(const QColor& color) { m_touchColor = color; }
    QColor originalColor() const { return m_originalColor; }
    bool beingTouched() const { return m_beingTouched; }

private:
    QColor m_touchColor;
    QColor m_originalColor;
    bool m_beingTouched = false;
};
