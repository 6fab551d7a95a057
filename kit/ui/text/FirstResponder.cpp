#include "kit/ui/text/FirstResponder.h"

#include "kit/foundation/Scheduler.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/TextInput.h"

#include <QEvent>

namespace kit {

FirstResponder::FirstResponder() = default;

FirstResponder::~FirstResponder() {
    disconnect(m_destroyedConnection);
}

FirstResponder& FirstResponder::shared() {
    return kit::shared<FirstResponder>();
}

TextInput* FirstResponder::current() const {
    return dynamic_cast<TextInput*>(m_current.data());
}

bool FirstResponder::isFirstResponder(const TextInput& input) const {
    return m_current && current() == &input;
}

bool FirstResponder::makeFirstResponder(TextInput& input) {
    if (isFirstResponder(input)) {
        return true;
    }
    TextInput* previous = current();
    if (previous && !previous->textInputShouldEndEditing()) {
        return false;
    }
    QPointer<QWidget> previousWidget = m_current;
    setCurrent(input.inputWidget());
    if (previous && previousWidget) {
        previous->textInputDidEndEditing();
    }
    input.textInputDidBeginEditing();
    Keyboard::sharedKeyboard().firstResponderDidChange(previousWidget, m_current);
    Q_EMIT firstResponderChanged(previousWidget, m_current);
    return true;
}

bool FirstResponder::resign(TextInput& input, bool force) {
    if (!isFirstResponder(input)) {
        return true;
    }
    if (!force && !input.textInputShouldEndEditing()) {
        return false;
    }
    QPointer<QWidget> previousWidget = m_current;
    setCurrent(nullptr);
    input.textInputDidEndEditing();
    Keyboard::sharedKeyboard().firstResponderDidChange(previousWidget, nullptr);
    Q_EMIT firstResponderChanged(previousWidget, nullptr);
    return true;
}

bool FirstResponder::endEditing(QWidget* view, bool force) {
    FirstResponder& responder = shared();
    QWidget* widget = responder.m_current;
    if (!widget || !view || (widget != view && !view->isAncestorOf(widget))) {
        return true;
    }
    TextInput* input = responder.current();
    return !input || responder.resign(*input, force);
}

void FirstResponder::setCurrent(QWidget* widget) {
    disconnect(m_destroyedConnection);
    if (m_current) {
        m_current->removeEventFilter(this);
    }
    m_current = widget;
    if (widget) {
        m_destroyedConnection = connect(widget, &QObject::destroyed, this, [this] { currentDestroyed(); });
        widget->installEventFilter(this);
    }
}

bool FirstResponder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_current && event->type() == QEvent::Hide) {
        // Moving a view to a new parent hides it for a moment: look again once that is over.
        Scheduler::shared().after(0, this, [this] { resignIfGone(); });
    } else if (watched == m_current &&
               (event->type() == QEvent::Show || event->type() == QEvent::MouseButtonPress)) {
        // Back on screen, or pressed: the input that looks focused takes the keys, whatever
        // widget took them meanwhile.
        takeFocusBack();
    }
    return QObject::eventFilter(watched, event);
}

void FirstResponder::resignIfGone() {
    TextInput* input = current();
    if (input && !m_current->isVisible()) {
        resign(*input, true);
        return;
    }
    takeFocusBack();
}

void FirstResponder::takeFocusBack() {
    // Qt hands the keyboard focus of a widget that is hidden, or moved to a new parent, to the
    // next widget of the window, and a click gives it to a button that takes focus (an alert's);
    // the input that edits keeps the role, so the keys come back.
    if (m_current && m_current->isVisible() && !m_current->hasFocus()) {
        m_current->setFocus(Qt::OtherFocusReason);
    }
}

void FirstResponder::currentDestroyed() {
    m_current = nullptr;
    Keyboard::sharedKeyboard().firstResponderDidChange(nullptr, nullptr);
    Q_EMIT firstResponderChanged(nullptr, nullptr);
}

} // namespace kit
