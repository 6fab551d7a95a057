#include "kit/ui/text/FirstResponder.h"

#include "kit/foundation/Scheduler.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/TextInput.h"

#include <QEvent>
#include <utility>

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
    for (const QPointer<QWidget>& watched : std::exchange(m_watched, {})) {
        if (watched) {
            watched->removeEventFilter(this);
        }
    }
    m_current = widget;
    if (widget) {
        m_destroyedConnection = connect(widget, &QObject::destroyed, this, [this] { currentDestroyed(); });
        // The input and its parts: a multi-line view's presses go to its viewport, a field's to
        // its clear button.
        m_watched.push_back(widget);
        for (QWidget* part : widget->findChildren<QWidget*>()) {
            m_watched.push_back(part);
        }
        for (const QPointer<QWidget>& watched : m_watched) {
            watched->installEventFilter(this);
        }
    }
}

bool FirstResponder::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress && m_current &&
        (watched == m_current || m_current->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
        // Pressed anywhere on it: the input that looks focused takes the keys, whatever widget
        // took them meanwhile.
        takeFocusBack();
    } else if (type == QEvent::Hide && watched == m_current) {
        // Moving a view to a new parent hides it for a moment: look again once that is over.
        Scheduler::shared().after(0, this, [this] { resignIfGone(); });
    } else if (type == QEvent::Show && watched == m_current) {
        // Back on screen: it takes the keys Qt handed to another widget as it went.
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
    if (m_keysLentTo && m_keysLentTo->isVisible()) {
        // Taken as a popup takes it: a field beneath keeps its selection.
        if (!m_keysLentTo->hasFocus()) {
            m_keysLentTo->setFocus(Qt::PopupFocusReason);
        }
        return;
    }
    // Qt hands the keyboard focus of a widget that is hidden, or moved to a new parent, to the
    // next widget of the window, and a click gives it to any widget that takes the focus; the
    // input that edits keeps the role, so the keys come back.
    if (m_current && m_current->isVisible() && !m_current->hasFocus()) {
        m_current->setFocus(Qt::OtherFocusReason);
    }
}

void FirstResponder::lendKeysTo(QWidget* view) {
    m_keysLentTo = view;
    takeFocusBack();
}

void FirstResponder::giveKeysBack(QWidget* view) {
    if (!view || m_keysLentTo != view) {
        return;
    }
    m_keysLentTo = nullptr;
    takeFocusBack();
}

void FirstResponder::currentDestroyed() {
    m_current = nullptr;
    Keyboard::sharedKeyboard().firstResponderDidChange(nullptr, nullptr);
    Q_EMIT firstResponderChanged(nullptr, nullptr);
}

} // namespace kit
