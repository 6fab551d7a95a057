#include "account/ORVSignInOrRegisterViewController.h"

#include "core/ORVLocalization.h"
#include "shell/ORVNavigationViewController.h"

#include "kit/ui/SharedObject.h"

std::shared_ptr<ORVNavigationViewController>
ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerStartAtRegister(
    bool startAtRegister) {
    const auto screen = ORVBaseViewController::viewController<ORVSignInOrRegisterViewController>();
    screen->setStartAtRegister(startAtRegister);
    return kit::makeShared<ORVNavigationViewController>(screen);
}

std::shared_ptr<ORVNavigationViewController> ORVSignInOrRegisterViewController::
    signInOrRegisterViewControllerWrappedInNavigationControllerWithPaymentToken(
        const ORVPaymentToken& paymentToken, bool paymentMethodShouldBeDefault,
        const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate,
        const QString& customBroadcastIdentifier, bool startAtRegister,
        bool shouldShowAddedPaymentViewController) {
    const auto screen = ORVBaseViewController::viewController<ORVSignInOrRegisterViewController>();
    screen->setStartAtRegister(startAtRegister);
    screen->m_paymentToken = paymentToken;
    screen->m_paymentMethodShouldBeDefault = paymentMethodShouldBeDefault;
    screen->m_paymentMethodDelegate = delegate;
    screen->m_customBroadcastIdentifier = customBroadcastIdentifier;
    screen->m_shouldShowAddedPaymentViewController = shouldShowAddedPaymentViewController;
    return kit::makeShared<ORVNavigationViewController>(screen);
}

void ORVSignInOrRegisterViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    localizeView();
}

void ORVSignInOrRegisterViewController::localizeView() {
    setTitle(ORVLocalization::sharedLocalization().getStringForKey(
        m_startAtRegister ? QStringLiteral("sign_up") : QStringLiteral("sign_in")));
}
