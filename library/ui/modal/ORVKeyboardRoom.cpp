#include "ui/modal/ORVKeyboardRoom.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Window.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Keyboard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <utility>

ORVKeyboardRoom::ORVKeyboardRoom(QObject* owner, std::function<QWidget*()> view,
                                 std::function<void(bool shortRoom)> fitShortRoom)
    : QObject(owner), m_view(std::move(view)), m_fitShortRoom(std::move(fitShortRoom)) {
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
        m_originalMargins = layout->contentsMargins();
    }
    // The view covers the window; while it still slides up it lies lower, so the window's foot
    // is where its box will rest, and the status bar's foot where its top will be.
    const int overlap = std::max(0, window->height() - keyboardFrame.top());
    m_lifted = true;
    QMargins lifted = m_originalMargins;
    lifted.setTop(std::max(m_originalMargins.top(), statusBarBottom(*view)));
    lifted.setBottom(m_originalMargins.bottom() + overlap);
    setMargins(*layout, lifted);
    if (m_fitShortRoom && !m_shortRoom && layout->minimumSize().height() > view->height()) {
        m_shortRoom = true;
        m_fitShortRoom(true);
        settleNestedLayouts(*layout);
    }
}

void ORVKeyboardRoom::keyboardWillHide() {
    QWidget* view = m_view ? m_view() : nullptr;
    QLayout* layout = view ? view->layout() : nullptr;
    const bool wasLifted = std::exchange(m_lifted, false);
    const bool wasShort = std::exchange(m_shortRoom, false);
    if (!wasLifted || !layout) {
        return;
    }
    setMargins(*layout, m_originalMargins);
    if (wasShort) {
        m_fitShortRoom(false);
        settleNestedLayouts(*layout);
    }
}

/// A compact form changes layouts inside the box, whose requests to lay out again travel up one
/// posted event per level: they are all handled now, so the box is in its new form at once.
void ORVKeyboardRoom::settleNestedLayouts(QLayout& layout) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout.activate();
}

int ORVKeyboardRoom::statusBarBottom(const QWidget& view) {
    kit::Window* window = kit::Window::windowOf(&view);
    return window && !window->isStatusBarHidden() ? window->statusBar().geometry().bottom() + 1 : 0;
}

/// Set at once rather than in an animation of the layout: the box's own layout animations (an
/// inline error making room, a list collapsing) must stay free to run while the keyboard is up.
void ORVKeyboardRoom::setMargins(QLayout& layout, const QMargins& margins) {
    if (layout.contentsMargins() == margins) {
        return;
    }
    layout.setContentsMargins(margins);
    layout.activate();
}
