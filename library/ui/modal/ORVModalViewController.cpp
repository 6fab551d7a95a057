#include "ui/modal/ORVModalViewController.h"

#include "ui/modal/ORVModalViewControllerTransitioningDelegate.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/scroll/KeyboardAvoidance.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Keyboard.h"

#include <QLayout>

#include <algorithm>

namespace {

/// Lifts a dialog's box above the keyboard while one of its own fields is being edited: the
/// dialog's layout gets the keyboard's overlap as extra room at its foot, so the box (which
/// sits at the bottom of the screen) stands on the keyboard and goes back down with it.
/// Fields inside a scroll view that avoids the keyboard itself are left to that scroll view.
class DialogKeyboardRoom : public QObject {
public:
    explicit DialogKeyboardRoom(QWidget& dialog) : QObject(&dialog), m_dialog(dialog) {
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
    bool editsOutsideAnAvoidingScrollView() const {
        QWidget* responder = kit::FirstResponder::shared().currentWidget();
        if (!responder || !m_dialog.isAncestorOf(responder)) {
            return false;
        }
        for (QWidget* widget = responder->parentWidget(); widget && widget != &m_dialog;
             widget = widget->parentWidget()) {
            if (widget->findChild<kit::KeyboardAvoidance*>(QString(), Qt::FindDirectChildrenOnly)) {
                return false;
            }
        }
        return true;
    }

    void keyboardWillShow(const QRect& keyboardFrame) {
        QLayout* layout = m_dialog.layout();
        QWidget* window = m_dialog.window();
        if (!layout || !window || !m_dialog.isVisible() || !editsOutsideAnAvoidingScrollView()) {
            return;
        }
        if (!m_lifted) {
            m_originalBottom = layout->contentsMargins().bottom();
        }
        const int dialogBottom = m_dialog.mapTo(window, QPoint(0, m_dialog.height())).y();
        const int overlap = std::max(0, dialogBottom - keyboardFrame.top());
        m_lifted = true;
        setBottom(m_originalBottom + overlap);
    }

    void keyboardWillHide() {
        if (!m_lifted) {
            return;
        }
        m_lifted = false;
        setBottom(m_originalBottom);
    }

    /// Set at once rather than in an animation of the layout: the dialog's own layout
    /// animations (an inline error making room) must stay free to run while the keyboard is up.
    void setBottom(int bottom) {
        QLayout* layout = m_dialog.layout();
        if (!layout || layout->contentsMargins().bottom() == bottom) {
            return;
        }
        QMargins margins = layout->contentsMargins();
        margins.setBottom(bottom);
        layout->setContentsMargins(margins);
        layout->activate();
    }

    QWidget& m_dialog;
    int m_originalBottom = 0;
    bool m_lifted = false;
};

} // namespace

ORVModalViewController::ORVModalViewController() {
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
    new DialogKeyboardRoom(*view());
}
