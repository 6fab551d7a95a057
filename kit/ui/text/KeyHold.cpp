/*
 * Counts nested holds and, while any hold lasts, filters the application's events. It keeps clones
 * of platform-generated key and input-method events aimed at widgets and swallows the originals.
 * Hold objects pair a begin with an end. When the count falls back to zero, the filter is removed
 * and deliver resends the clones, in order, to whichever widget has the focus at that moment.
 */
#include "kit/ui/text/KeyHold.h"

#include "kit/foundation/SharedRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace kit {

namespace {

bool isTyping(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

KeyHold::Hold::Hold(KeyHold& keys) : m_keys(&keys) {
    keys.begin();
}

KeyHold::Hold::~Hold() {
    end();
}

void KeyHold::Hold::end() {
    // Exchanging the pointer to null first means a second end, or the destructor after an explicit
    // end, does nothing. The QPointer is also null once the KeyHold has been destroyed.
    if (const QPointer<KeyHold> keys = std::exchange(m_keys, nullptr)) {
        keys->end();
    }
}

KeyHold::KeyHold() = default;

KeyHold::~KeyHold() {
    if (m_holds > 0 && qApp) {
        qApp->removeEventFilter(this);
    }
}

KeyHold& KeyHold::shared() {
    return kit::shared<KeyHold>();
}

std::shared_ptr<KeyHold::Hold> KeyHold::hold() {
    return std::make_shared<Hold>(*this);
}

void KeyHold::begin() {
    // Only the first of nested holds installs the filter, so all holds share one filter.
    if (m_holds++ == 0 && qApp) {
        qApp->installEventFilter(this);
    }
}

void KeyHold::end() {
    // An unmatched end while the count is already zero is ignored, so the count never goes
    // negative.
    if (m_holds == 0 || --m_holds > 0) {
        return;
    }
    if (qApp) {
        qApp->removeEventFilter(this);
    }
    deliver();
}

bool KeyHold::eventFilter(QObject* watched, QEvent* event) {
    // Only the keys from the platform: the ones handed on below are sent anew.
    if (isTyping(*event) && event->spontaneous() && watched->isWidgetType()) {
        m_held.push_back(std::unique_ptr<QEvent>(event->clone()));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void KeyHold::deliver() {
    // The list is taken out before the loop, so a sent key that starts a new hold appends to a
    // fresh list without disturbing this loop.
    for (std::unique_ptr<QEvent>& event : std::exchange(m_held, {})) {
        // Where the keys would go now: a hold begun by what a key did waits for its own end.
        if (m_holds > 0) {
            m_held.push_back(std::move(event));
            continue;
        }
        if (QWidget* focused = QApplication::focusWidget()) {
            QCoreApplication::sendEvent(focused, event.get());
        }
    }
}

} // namespace kit
