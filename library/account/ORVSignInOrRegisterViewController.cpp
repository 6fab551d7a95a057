#include "account/ORVSignInOrRegisterViewController.h"

#include "account/ORVCompleteSocialNetworkEmailCollisionViewController.h"
#include "account/ORVCompleteSocialNetworkFormViewController.h"
#include "account/ORVCreateUserViewController.h"
#include "account/ORVFacebookSignInManager.h"
#include "account/ORVGoogleSignInManager.h"
#include "account/ORVSignInViewController.h"
#include "account/ORVSocialNetworkUserInfo.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVLocalization.h"
#include "core/ORVMigratePushSettingsToRemoteHelper.h"
#include "core/ORVSignOutController.h"
#include "shell/ORVBackgroundImageHelper.h"
#include "shell/ORVNavigationViewController.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/text/FirstResponder.h"

#include <QVBoxLayout>

std::shared_ptr<ORVNavigationViewController>
ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerStartAtRegister(
    bool startAtRegister) {
    return viewControllerWrappedInNavigationControllerWithPrefilledEmail(QString(), startAtRegister);
}

std::shared_ptr<ORVNavigationViewController>
ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerWithPrefilledEmail(
    const QString& email, bool startAtRegister) {
    const auto screen = ORVBaseViewController::viewController<ORVSignInOrRegisterViewController>();
    screen->setStartAtRegister(startAtRegister);
    screen->setPrefilledEmail(email);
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

QWidget* ORVSignInOrRegisterViewController::hostView() {
    const auto navigation = navigationController();
    return navigation ? navigation->view() : view();
}

void ORVSignInOrRegisterViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    localizeView();
    setupPage();
    setLeftNavigationItemToDismiss();
}

void ORVSignInOrRegisterViewController::localizeView() {
    setTitle(ORVLocalization::sharedLocalization().getStringForKey(
        m_showsRegisterPage ? QStringLiteral("sign_up") : QStringLiteral("sign_in")));
}

void ORVSignInOrRegisterViewController::setupPage() {
    // The brand's picture lies behind the pages, tiled where the screen is larger.
    auto* background = new kit::View;
    background->setBackgroundPattern(ORVBackgroundImageHelper::backgroundImageForViewController(this));
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(background);
    auto* pageLayout = new QVBoxLayout(background);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_pageBackground = background;
    showPage(m_startAtRegister);
    if (m_signInViewController && !m_prefilledEmail.isEmpty()) {
        m_signInViewController->setUserNameFieldText(m_prefilledEmail);
    }
}

void ORVSignInOrRegisterViewController::showPage(bool registerPage) {
    const auto self = std::static_pointer_cast<ORVSignInOrRegisterViewController>(shared_from_this());
    const std::shared_ptr<ORVSignInOrRegisterDelegate> container(self, this);
    if (registerPage && !m_registerViewController) {
        m_registerViewController = ORVBaseViewController::viewController<ORVCreateUserViewController>();
        m_registerViewController->setSignInOrRegisterDelegate(container);
        m_registerViewController->setCustomBroadcastIdentifier(m_customBroadcastIdentifier);
    } else if (!registerPage && !m_signInViewController) {
        m_signInViewController = ORVBaseViewController::viewController<ORVSignInViewController>();
        m_signInViewController->setSignInOrRegisterDelegate(container);
        m_signInViewController->setCustomBroadcastIdentifier(m_customBroadcastIdentifier);
    }
    const std::shared_ptr<kit::ViewController> shown =
        registerPage ? std::shared_ptr<kit::ViewController>(m_registerViewController)
                     : std::shared_ptr<kit::ViewController>(m_signInViewController);
    const std::shared_ptr<kit::ViewController> hidden =
        registerPage ? std::shared_ptr<kit::ViewController>(m_signInViewController)
                     : std::shared_ptr<kit::ViewController>(m_registerViewController);
    // On screen, the pages hear that they appear and disappear; before that the screen's own
    // appearance reaches them.
    const bool onScreen = appearanceState() == AppearanceState::Appeared;
    if (hidden && hidden->isViewLoaded() && !hidden->view()->isHidden()) {
        if (onScreen) {
            hidden->beginAppearanceTransition(false, false);
        }
        hidden->view()->hide();
        if (onScreen) {
            hidden->endAppearanceTransition();
        }
    }
    if (!shown->parentViewController()) {
        addChildViewController(shown);
        if (m_pageBackground && m_pageBackground->layout()) {
            m_pageBackground->layout()->addWidget(shown->view());
        }
    }
    if (onScreen) {
        shown->beginAppearanceTransition(true, false);
    }
    shown->view()->show();
    if (onScreen) {
        shown->endAppearanceTransition();
    }
    m_showsRegisterPage = registerPage;
    localizeView();
}

void ORVSignInOrRegisterViewController::closeButtonTouched(QObject* sender) {
    if (m_isHidingToggleView) {
        if (m_signInViewController) {
            m_signInViewController->compactViewMode();
        }
        if (m_registerViewController) {
            m_registerViewController->compactViewMode({});
        }
        showToggleView();
        kit::FirstResponder::endEditing(view(), false);
        return;
    }
    ORVBaseViewController::closeButtonTouched(sender);
}

// ---- the pages ----

void ORVSignInOrRegisterViewController::changeToSignInViewAndPrefillEmail(const QString& email) {
    showToggleView();
    showPage(false);
    m_signInViewController->setUserNameFieldText(email);
}

void ORVSignInOrRegisterViewController::changeToRegisterViewAndPrefillEmail(const QString& email) {
    showToggleView();
    showPage(true);
    m_registerViewController->setEmailTextFieldText(email, true);
}

void ORVSignInOrRegisterViewController::showToggleView() {
    m_isHidingToggleView = false;
    setLeftNavigationItemToDismiss();
}

void ORVSignInOrRegisterViewController::hideToggleView() {
    m_isHidingToggleView = true;
    setLeftNavigationItemToBack();
}

void ORVSignInOrRegisterViewController::facebookButtonTouched() {
    ORVGoogleAnalyticsHelper::sendEventWithCategory(QStringLiteral("Clicked Facebook Button"), QString(),
                                                    QString(), std::nullopt);
    if (!m_facebookSignInManager) {
        const auto self = std::static_pointer_cast<ORVSignInOrRegisterViewController>(shared_from_this());
        m_facebookSignInManager = ORVFacebookSignInManager::facebookSignInManagerWithDelegate(
            std::shared_ptr<ORVSocialSignInManagerDelegate>(self, this), hostView());
    }
    m_facebookSignInManager->signInWithSocialNetwork();
}

void ORVSignInOrRegisterViewController::googleButtonTouched() {
    ORVGoogleAnalyticsHelper::sendEventWithCategory(QStringLiteral("Clicked Google Button"), QString(),
                                                    QString(), std::nullopt);
    if (!m_googleSignInManager) {
        const auto self = std::static_pointer_cast<ORVSignInOrRegisterViewController>(shared_from_this());
        m_googleSignInManager = ORVGoogleSignInManager::googleSignInManagerWithDelegate(
            std::shared_ptr<ORVSocialSignInManagerDelegate>(self, this), hostView());
    }
    m_googleSignInManager->signInWithSocialNetwork();
}

void ORVSignInOrRegisterViewController::registrationWasSuccessful() {
    finish();
}

void ORVSignInOrRegisterViewController::signInWasSuccessful() {
    m_didSignIn = true;
    finish();
    ORVMigratePushSettingsToRemoteHelper::sendSettingsForCurrentUserToRemoteIfExists();
}

void ORVSignInOrRegisterViewController::finish() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVSignOutController::UserSignedInOrOutNotification);
    kit::FirstResponder::endEditing(view(), true);
    dismissViewController(true);
}

// ---- social sign-in ----

void ORVSignInOrRegisterViewController::showCompleteSocialNetworkRegisterViewController(
    const std::shared_ptr<ORVSocialNetworkUserInfo>& userInfo,
    const std::shared_ptr<ORVSocialNetworkManager>& socialNetworkManager) {
    const auto navigation = navigationController();
    if (!navigation || !userInfo) {
        return;
    }
    if (userInfo->emailCollision()) {
        navigation->pushViewController(
            ORVCompleteSocialNetworkEmailCollisionViewController::
                completeSocialNetworkEmailCollisionViewControllerWithSocialNetworkUserInfo(
                    userInfo, socialNetworkManager),
            true);
    } else {
        navigation->pushViewController(
            ORVCompleteSocialNetworkFormViewController::completeSocialNetworkFormViewControllerWithDelegate(
                {}, userInfo, socialNetworkManager),
            true);
    }
}

void ORVSignInOrRegisterViewController::socialSignInWasSuccessful() {
    signInWasSuccessful();
}

void ORVSignInOrRegisterViewController::socialSignInPresentViewController(
    const std::shared_ptr<kit::ViewController>& viewController, bool animated,
    std::function<void()> completion) {
    presentViewController(viewController, animated, std::move(completion));
}

void ORVSignInOrRegisterViewController::socialSignInDismissViewController(bool animated,
                                                                          std::function<void()> completion) {
    if (presentedViewController()) {
        dismissViewController(animated, std::move(completion));
    }
}
