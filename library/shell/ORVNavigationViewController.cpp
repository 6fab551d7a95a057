/*
 * Builds navigation stacks tied to the application delegate, and returns a stack to its root after
 * the language changes. viewDidLoad records the locale in use. viewWillAppear compares it with the
 * current locale and, on a difference, stores the new one and pops to the root without animation
 * before the base class runs its own appearance step.
 */
#include "shell/ORVNavigationViewController.h"

#include "core/ORVLocalization.h"
#include "shell/ORVAppDelegate.h"

#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

std::shared_ptr<ORVNavigationViewController>
ORVNavigationViewController::wrapInNavigationController(const std::shared_ptr<kit::ViewController>& screen) {
    auto navigation = kit::makeShared<ORVNavigationViewController>(screen);
    navigation->setApplicationDelegateAsDelegate();
    return navigation;
}

void ORVNavigationViewController::setApplicationDelegateAsDelegate() {
    const auto application = kit::Application::sharedApplication().delegate();
    // When the application's delegate is not an ORVAppDelegate, the delegate set before is left as
    // it was.
    if (const auto appDelegate = std::dynamic_pointer_cast<ORVAppDelegate>(application)) {
        // The aliasing constructor shares ownership with appDelegate while pointing at it as a
        // NavigationControllerDelegate.
        setDelegate(std::shared_ptr<kit::NavigationControllerDelegate>(appDelegate, appDelegate.get()));
    }
}

void ORVNavigationViewController::viewDidLoad() {
    kit::NavigationController::viewDidLoad();
    m_lastKnownLocale = ORVLocalization::sharedLocalization().currentLocale();
}

void ORVNavigationViewController::viewWillAppear(bool animated) {
    const QString locale = ORVLocalization::sharedLocalization().currentLocale();
    if (locale != m_lastKnownLocale) {
        m_lastKnownLocale = locale;
        popToRootViewControllerAnimated(false);
    }
    kit::NavigationController::viewWillAppear(animated);
}
