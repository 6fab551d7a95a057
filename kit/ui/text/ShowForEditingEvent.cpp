/*
 * Defines a custom event type and sends it outward, from a widget's parent through each ancestor
 * in turn, until one accepts it.
 */
#include "kit/ui/text/ShowForEditingEvent.h"

#include <QCoreApplication>
#include <QWidget>

namespace kit {

ShowForEditingEvent::ShowForEditingEvent(QWidget& input) : QEvent(eventType()), m_input(input) {}

QEvent::Type ShowForEditingEvent::eventType() {
    // The type is registered once, on first use, and every event after that reuses it.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool ShowForEditingEvent::askViewsAround(QWidget& input) {
    ShowForEditingEvent event(input);
    for (QWidget* around = input.parentWidget(); around; around = around->parentWidget()) {
        // Acceptance is reset before each send, so only the ancestor that accepts stops the walk.
        event.ignore();
        QCoreApplication::sendEvent(around, &event);
        if (event.isAccepted()) {
            return true;
        }
    }
    return false;
}

} // namespace kit
