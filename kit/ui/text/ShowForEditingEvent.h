#pragma once

#include <QEvent>

class QWidget;

namespace kit {

/// Asks the views around a text input that is to edit, innermost first, to show it: a view that
/// keeps it hidden for now (a table hides the rows scrolled out of view, and the fields in them)
/// puts it back in its place and accepts, and the input's form reveals it once editing begins;
/// for an input that edits already, a scroll view that keeps it above the keyboard
/// (`KeyboardAvoidance`) scrolls it into view again and accepts.
class ShowForEditingEvent : public QEvent {
public:
    explicit ShowForEditingEvent(QWidget& input);

    static QEvent::Type eventType();
    QWidget& input() const { return m_input; }

    /// Sends the event to each view around `input` until one accepts; true when one did.
    static bool askViewsAround(QWidget& input);

private:
    QWidget& m_input;
};

} // namespace kit
