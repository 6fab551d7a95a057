/*
 * Turns mouse input into the control's touch states and signals. A left press starts tracking and
 * highlights the control. While tracking, each move keeps the highlight only while the pointer is
 * inside the bounds. A left release ends tracking and emits touchUpInside when it lands inside.
 * state() combines the selected, highlighted and enabled flags, and each change to them reaches
 * stateDidChange. Disabling the control also clears tracking and the highlight, so a press in
 * progress ends without a signal.
 */
#include "kit/ui/controls/Control.h"

#include "kit/ui/gestures/TapGestureRecognizer.h"

#include <QMouseEvent>

namespace kit {

Control::Control(QWidget* parent) : View(parent) {}

bool Control::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    const auto* tap = qobject_cast<const TapGestureRecognizer*>(&recognizer);
    // Only a one-tap recognizer of another view is refused, and only while this control is
    // enabled. Multi-tap recognizers, the control's own recognizers and any tap on a disabled
    // control may begin.
    return !tap || tap->numberOfTapsRequired() != 1 || recognizer.view() == this || !isEnabled();
}

Control::State Control::state() const {
    State state = Normal;
    if (m_highlighted) {
        state |= Highlighted;
    }
    if (!isEnabled()) {
        state |= Disabled;
    }
    if (m_selected) {
        state |= Selected;
    }
    return state;
}

void Control::setSelected(bool selected) {
    if (m_selected != selected) {
        m_selected = selected;
        stateDidChange();
    }
}

void Control::setHighlighted(bool highlighted) {
    if (m_highlighted != highlighted) {
        m_highlighted = highlighted;
        stateDidChange();
    }
}

void Control::stateDidChange() {
    updateGeometry();
    update();
}

void Control::mousePressEvent(QMouseEvent* event) {
    // Other buttons are accepted so they stop here, but they neither track nor highlight.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    event->accept();
    m_tracking = true;
    setHighlighted(true);
    Q_EMIT touchDown(event->position());
}

void Control::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (m_tracking) {
        setHighlighted(rect().contains(event->position().toPoint()));
    }
}

void Control::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!m_tracking || event->button() != Qt::LeftButton) {
        return;
    }
    m_tracking = false;
    setHighlighted(false);
    if (rect().contains(event->position().toPoint())) {
        // The signal may close the screen holding this control: touch nothing after it.
        Q_EMIT touchUpInside(event->position());
    }
}

// A second quick tap is another press, as on a touch screen.
void Control::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void Control::changeEvent(QEvent* event) {
    View::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled()) {
            m_tracking = false;
            m_highlighted = false;
        }
        stateDidChange();
    }
}

} // namespace kit
