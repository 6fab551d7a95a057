#include "shell/ORVNavigationViewController.h"

#include "core/ORVLocalization.h"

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
