#include "ui/modal/ORVModalViewController.h"

#include "ui/modal/ORVModalViewControllerTransitioningDelegate.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Keyboard.h"

#include <QLayout>

#include <algorithm>

namespace {

/// Lifts a dialog's box above the keyboard while one of its own fields is being edited: the
/// dialog's layout gets the keyboard's overlap as extra room at its foot, so the box (which
/// sits at the bottom of the screen) stands on the keyboard and goes back down with it.
/// It observes the keyboard from the dialog's construction, before any scroll view of the
/// dialog's layout does, so such a scroll view sees the box already lifted and only adds the
/// room still missing (a box taller than the room above the keyboard).
class DialogKeyboardRoom : public QObject {
public:
    explicit DialogKeyboardRoom(kit::ViewController& dialog) : QObject(&dialog), m_dialog(dialog) {
        kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
        center.addObserver(
            this, kit::Keyboard::WillShowNotification, [this](const kit::Notification& notification) {
                keyboardWillShow(notification.userInfo.value(kit::Keyboard::FrameEndUserInfoKey).toRect());
            });
        center.addObserver(this, kit::Keyboard::WillHideNotification,
                           [this](const kit::Notification&) { keyboardWillHide(); });
    }
    ~DialogKeyboardRoom() override { kit::NotificationCenter::defaultCenter().removeObserver(this); }

private:
    QWidget* view() const { return m_dialog.isViewLoaded() ? m_dialog.view() : nullptr; }

    bool editsInside(QWidget& view) const {
        QWidget* responder = kit::FirstResponder::shared().currentWidget();
        return responder && view.isAncestorOf(responder);
    }

    void keyboardWillShow(const QRect& keyboardFrame) {
        QWidget* view = this->view();
        QLayout* layout = view ? view->layout() : nullptr;
        QWidget* window = view ? view->window() : nullptr;
        if (!layout || !window || !view->isVisible() || !editsInside(*view)) {
            return;
        }
        if (!m_lifted) {
            m_originalBottom = layout->contentsMargins().bottom();
        }
        // A dialog covers the window; while it still slides up its view lies lower, so the
        // window's foot is where its box will rest.
        const int overlap = std::max(0, window->height() - keyboardFrame.top());
        m_lifted = true;
        setBottom(*layout, m_originalBottom + overlap);
    }

    void keyboardWillHide() {
        QWidget* view = this->view();
        if (!m_lifted || !view || !view->layout()) {
            m_lifted = false;
            return;
        }
        m_lifted = false;
        setBottom(*view->layout(), m_originalBottom);
    }

    /// Set at once rather than in an animation of the layout: the dialog's own layout
    /// animations (an inline error making room) must stay free to run while the keyboard is up.
    static void setBottom(QLayout& layout, int bottom) {
        if (layout.contentsMargins().bottom() == bottom) {
            return;
        }
        QMargins margins = layout.contentsMargins();
        margins.setBottom(bottom);
        layout.setContentsMargins(margins);
        layout.activate();
    }

    kit::ViewController& m_dialog;
    int m_originalBottom = 0;
    bool m_lifted = false;
};

} // namespace

ORVModalViewController::ORVModalViewController() {
    new DialogKeyboardRoom(*this);
    setCustomTransitionDelegate(
        ORVModalViewControllerTransitioningDelegate::transitioningDelegateWithForViewController(*this));
}

ORVModalViewController::~ORVModalViewController() = default;

void ORVModalViewController::setCustomTransitionDelegate(
    const std::shared_ptr<ORVModalViewControllerTransitioningDelegate>& delegate) {
    m_customTransitionDelegate = delegate;
    setTransitioningDelegate(delegate);
}

void ORVModalViewController::loadView() {
    ORVBaseViewController::loadView();
    if (!qobject_cast<kit::View*>(view())) {
        setView(new kit::View);
    }
}
