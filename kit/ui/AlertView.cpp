/*
 * Implements the alert's model and ties it to the shared queue and to a widget that is built on
 * first need. `show` hands a shared pointer to the queue, which calls `attachToScreen`. A button
 * touch runs the click callback, then `dismissWithClickedButtonIndex` takes the alert off through
 * `takeVisible`, which detaches it, tells the delegate and lets the queue show the next alert.
 * Visibility is always read from the queue, and the setters redraw only while the alert is on
 * screen.
 */
#include "kit/ui/AlertView.h"

#include "kit/ui/AlertQueue.h"
#include "kit/ui/AlertViewDelegate.h"
#include "kit/ui/AlertViewWidget.h"
#include "kit/ui/Application.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/Window.h"
#include "kit/ui/text/FirstResponder.h"

#include <QLineEdit>

namespace kit {

AlertView::AlertView() = default;

AlertView::AlertView(const QString& title, const QString& message, std::weak_ptr<AlertViewDelegate> delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : m_title(title), m_message(message), m_delegate(std::move(delegate)) {
    // An empty cancel title means there is no cancel button, so the other buttons start at 0. For
    // example, cancel "OK" with others {"Retry"} gives cancelButtonIndex 0 and
    // firstOtherButtonIndex 1.
    if (!cancelButtonTitle.isEmpty()) {
        m_buttonTitles << cancelButtonTitle;
        m_hasCancelButton = true;
    }
    m_buttonTitles << otherButtonTitles;
}

AlertView::~AlertView() {
    // Deleting through the QPointer does nothing when the widget has already been destroyed
    // elsewhere, because deleting null is a no-op.
    delete m_widget.data();
}

void AlertView::setTitle(const QString& title) {
    m_title = title;
    if (isVisible()) {
        widget().showAlert(*this);
    }
}

void AlertView::setMessage(const QString& message) {
    m_message = message;
    if (isVisible()) {
        widget().showAlert(*this);
    }
}

void AlertView::setAlertViewStyle(Style style) {
    m_style = style;
    if (isVisible()) {
        widget().showAlert(*this);
    }
}

int AlertView::addButtonWithTitle(const QString& title) {
    m_buttonTitles << title;
    if (isVisible()) {
        widget().showAlert(*this);
    }
    // The new button is always the last one, so its index is the count minus one.
    return numberOfButtons() - 1;
}

QString AlertView::buttonTitleAtIndex(int index) const {
    return m_buttonTitles.value(index);
}

int AlertView::firstOtherButtonIndex() const {
    const int first = m_hasCancelButton ? 1 : 0;
    // For example, an alert with only a cancel button gives first = 1 with one button, so the
    // result is -1.
    return first < numberOfButtons() ? first : -1;
}

QLineEdit* AlertView::textFieldAtIndex(int index) {
    // Asking for the field builds the widget when there is none yet.
    if (index != 0 || m_style != Style::PlainTextInput) {
        return nullptr;
    }
    return widget().textField();
}

AlertViewWidget& AlertView::widget() {
    // The widget stays hidden until it is attached; its button signal feeds `buttonTouched`.
    if (!m_widget) {
        m_widget = new AlertViewWidget;
        m_widget->hide();
        connect(m_widget, &AlertViewWidget::buttonTouched, this, &AlertView::buttonTouched);
    }
    return *m_widget;
}

// ---- showing and dismissing ----

void AlertView::show() {
    // weak_from_this is empty unless a shared_ptr owns the alert, and the queue needs such a
    // pointer to hold it.
    std::shared_ptr<AlertView> self = weak_from_this().lock();
    if (!self) {
        qWarning("kit::AlertView::show: the alert must be made with kit::makeShared");
        return;
    }
    AlertQueue::sharedQueue().enqueue(self);
}

bool AlertView::isVisible() const {
    return AlertQueue::sharedQueue().visible().get() == this;
}

void AlertView::attachToScreen() {
    AlertViewWidget& view = widget();
    Application& application = Application::sharedApplication();
    Window* window = application.keyWindow();
    // With no key window the first live window is used. With no window at all, the widget becomes
    // top-level at the device's size.
    if (!window && !application.windows().empty()) {
        window = application.windows().front();
    }
    if (window) {
        window->addToLayer(&view, Window::Layer::Alerts);
    } else {
        view.setParent(nullptr);
        view.resize(DeviceProfile::current().size());
    }
    view.showAlert(*this);
    view.show();
    // Until it is answered the alert has the keys (its text field, in that style): none reach the
    // input that edits beneath.
    FirstResponder::shared().lendKeysTo(&view);
}

// The input that edits beneath (the field the alert told about) has the keys again.
void AlertView::detachFromScreen() {
    if (!m_widget) {
        return;
    }
    // The widget is kept rather than deleted, so `widget()` reuses it if the alert is shown again.
    FirstResponder::shared().giveKeysBack(m_widget);
    m_widget->hide();
    m_widget->setParent(nullptr);
}

void AlertView::buttonTouched(int buttonIndex) {
    // A touch on an alert that is no longer on screen is ignored.
    if (!isVisible()) {
        return;
    }
    // Keep this alert alive through the callbacks: the queue lets go of it on dismissal.
    std::shared_ptr<AlertView> self = shared_from_this();
    if (auto receiver = m_delegate.lock()) {
        receiver->alertViewClickedButtonAtIndex(*this, buttonIndex);
    }
    dismissWithClickedButtonIndex(buttonIndex, true);
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool) {
    AlertQueue& queue = AlertQueue::sharedQueue();
    // A waiting alert is only dropped from the queue, and no delegate callback runs.
    if (queue.removeWaiting(this)) {
        return;
    }
    // This is null when the alert is neither waiting nor on screen, so a second dismissal does
    // nothing.
    std::shared_ptr<AlertView> self = queue.takeVisible(this);
    if (!self) {
        return;
    }
    if (auto receiver = m_delegate.lock()) {
        receiver->alertViewDidDismissWithButtonIndex(*this, buttonIndex);
    }
    // If the delegate showed an alert during its callback, `enqueue` has already shown the front
    // waiting alert, and this call does nothing.
    queue.showNext();
}

QAbstractButton* AlertView::buttonAtIndex(int index) const {
    // The result is null while the alert is hidden, even when the widget exists.
    return isVisible() && m_widget ? m_widget->buttonAtIndex(index) : nullptr;
}

bool AlertView::anyVisible() {
    return AlertQueue::sharedQueue().visible() != nullptr;
}

std::shared_ptr<AlertView> AlertView::visibleAlert() {
    return AlertQueue::sharedQueue().visible();
}

} // namespace kit
