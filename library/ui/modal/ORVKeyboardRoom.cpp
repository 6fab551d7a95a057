#include "ui/modal/ORVKeyboardRoom.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Keyboard.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

ORVKeyboardRoom::ORVKeyboardRoom(QObject* owner, std::function<QWidget*()> view)
    : QObject(owner), m_view(std::move(view)) {
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    center.addObserver(
        this, kit::Keyboard::WillShowNotification, [this](const kit::Notification& notification) {
            keyboardWillShow(notification.userInfo.value(kit::Keyboard::FrameEndUserInfoKey).toRect());
        });
    center.addObserver(this, kit::Keyboard::WillHideNotification,
                       [this](const kit::Notification&) { keyboardWillHide(); });
}

ORVKeyboardRoom::~ORVKeyboardRoom() {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

bool ORVKeyboardRoom::editsInside(QWidget& view) const {
    QWidget* responder = kit::FirstResponder::shared().currentWidget();
    return responder && view.isAncestorOf(responder);
}

void ORVKeyboardRoom::keyboardWillShow(const QRect& keyboardFrame) {
    QWidget* view = m_view ? m_view() : nullptr;
    QLayout* layout = view ? view->layout() : nullptr;
    QWidget* window = view ? view->window() : nullptr;
    if (!layout || !window || !view->isVisible() || !editsInside(*view)) {
        return;
    }
    if (!m_lifted) {
        m_originalBottom = layout->contentsMargins().bottom();
    }
    // The view covers the window; while it still slides up it lies lower, so the window's foot
    // is where its box will rest.
    const int overlap = std::max(0, window->height() - keyboardFrame.top());
    m_lifted = true;
    setBottom(*layout, m_originalBottom + overlap);
}

void ORVKeyboardRoom::keyboardWillHide() {
    QWidget* view = m_view ? m_view() : nullptr;
    if (!m_lifted || !view || !view->layout()) {
        m_lifted = false;
        return;
    }
    m_lifted = false;
    setBottom(*view->layout(), m_originalBottom);
}

/// Set at once rather than in an animation of the layout: the box's own layout animations (an
/// inline error making room, a list collapsing) must stay free to run while the keyboard is up.
void ORVKeyboardRoom::setBottom(QLayout& layout, int bottom) {
    if (layout.contentsMargins().bottom() == bottom) {
        return;
    }
    QMargins margins = layout.contentsMargins();
    margins.setBottom(bottom);
    layout.setContentsMargins(margins);
    layout.activate();
}
