#pragma once

#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TouchHandler.h"

namespace kit {

/// A view that takes touches and has the states buttons and switches show: highlighted while
/// a touch is down inside it, disabled, selected. A touch that starts in the control stays
/// with it: `touchDown` when it starts, `touchUpInside` when it ends inside the bounds.
/// Positions are in the control's own points. A tap on an enabled control is the control's:
/// a one-tap recognizer of a view around it (a panel that closes the keyboard on a tap behind
/// it) does not begin with a touch that starts in the control, as on phones.
class Control : public View, public TouchHandler {
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
    Q_PROPERTY(bool highlighted READ isHighlighted WRITE setHighlighted)
public:
    enum StateFlag { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
    Q_DECLARE_FLAGS(State, StateFlag)
    Q_FLAG(State)

    explicit Control(QWidget* parent = nullptr);

    State state() const;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    bool isTracking() const { return m_tracking; }

    // TouchHandler: the control takes its touches as mouse events and only refuses taps.
    bool handlesTouches() const override { return false; }
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

Q_SIGNALS:
    void touchDown(QPointF position);
    void touchUpInside(QPointF position);

protected:
    /// Called after any state changes; repaints by default.
    virtual void stateDidChange();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_tracking = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Control::State)

} // namespace kit
