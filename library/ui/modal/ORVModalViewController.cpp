/*
 * Base of the slide-up dialogs. The constructor attaches a keyboard room that lifts the view and
 * reports short room to layoutForShortRoom, and installs the custom transition delegate. loadView
 * ensures the root view is a kit::View. On short room, the base step stands the buttons of a
 * "buttonColumn" layout side by side, and subclasses add their own steps after calling it.
 */
#include "ui/modal/ORVModalViewController.h"

#include "ui/modal/ORVDialogButtons.h"
#include "ui/modal/ORVKeyboardRoom.h"
#include "ui/modal/ORVModalViewControllerTransitioningDelegate.h"

#include "kit/ui/controls/View.h"

#include <QBoxLayout>

ORVModalViewController::ORVModalViewController() {
    // From the dialog's construction, before any scroll view of its layout observes the keyboard.
    new ORVKeyboardRoom(
        this, [this]() -> QWidget* { return isViewLoaded() ? view() : nullptr; },
        [this](bool shortRoom) { layoutForShortRoom(shortRoom); });
    // Every dialog gets the custom transition from construction on; callers may replace it through
    // setCustomTransitionDelegate.
    setCustomTransitionDelegate(
        ORVModalViewControllerTransitioningDelegate::transitioningDelegateWithForViewController(*this));
}

ORVModalViewController::~ORVModalViewController() = default;

void ORVModalViewController::setCustomTransitionDelegate(
    const std::shared_ptr<ORVModalViewControllerTransitioningDelegate>& delegate) {
    // The member keeps its own strong reference to the delegate alongside whatever
    // setTransitioningDelegate keeps.
    m_customTransitionDelegate = delegate;
    setTransitioningDelegate(delegate);
}

void ORVModalViewController::loadView() {
    ORVBaseViewController::loadView();
    // A layout root of another class is replaced by a plain kit::View.
    if (!qobject_cast<kit::View*>(view())) {
        setView(new kit::View);
    }
}

void ORVModalViewController::layoutForShortRoom(bool shortRoom) {
    // Layouts without a box layout of that name are left as they are.
    if (auto* column = view()->findChild<QBoxLayout*>(QStringLiteral("buttonColumn"))) {
        ORVDialogButtons::standSideBySide(*column, shortRoom);
    }
}
