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

#include "artwork/icons/ORVCircleCheckmarkImage.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "payments/ORVCrudPaymentMethodViewDelegate.h"
#include "payments/ORVPaymentManager.h"
#include "payments/ORVPaymentMethodAddedViewController.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/foundation/Error.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"

#include <QVBoxLayout>
#include <limits>

namespace {

/// A token of this kind is an online-wallet account; any other kind a card.
constexpr unsigned kWalletTokenKind = 1;
const QString kSaveCategory = QStringLiteral("Registrera betalmedel");
/// The close timer's handle once the flow has closed.
constexpr kit::Scheduler::Handle kClosed = std::numeric_limits<kit::Scheduler::Handle>::max();

QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

} // namespace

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
    const auto screen =
        initWithPaymentToken(paymentToken, paymentMethodShouldBeDefault, delegate, customBroadcastIdentifier,
                             shouldShowAddedPaymentViewController, startAtRegister);
    return kit::makeShared<ORVNavigationViewController>(screen);
}

std::shared_ptr<ORVSignInOrRegisterViewController> ORVSignInOrRegisterViewController::initWithPaymentToken(
    const ORVPaymentToken& paymentToken, bool paymentMethodShouldBeDefault,
    const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate, const QString& customBroadcastIdentifier,
    bool shouldShowAddedPaymentViewController, bool startAtRegister) {
    const auto screen = ORVBaseViewController::viewController<ORVSignInOrRegisterViewController>();
    screen->setStartAtRegister(startAtRegister);
    screen->m_paymentToken = paymentToken;
    screen->m_paymentMethodShouldBeDefault = paymentMethodShouldBeDefault;
    screen->m_paymentMethodDelegate = delegate;
    screen->m_customBroadcastIdentifier = customBroadcastIdentifier;
    screen->m_shouldShowAddedPaymentViewController = shouldShowAddedPaymentViewController;
    return screen;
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
    if (m_paymentToken && m_paymentToken->type() == kWalletTokenKind) {
        const QString email = m_paymentToken->email();
        if (email.size() >= 3 && email.contains(QLatin1Char('@'))) {
            if (m_registerViewController) {
                m_registerViewController->setEmailTextFieldText(email);
            }
            if (m_signInViewController) {
                m_signInViewController->setUserNameFieldText(email);
            }
        }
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
    accountReached();
}

void ORVSignInOrRegisterViewController::signInWasSuccessful() {
    m_didSignIn = true;
    accountReached();
    ORVMigratePushSettingsToRemoteHelper::sendSettingsForCurrentUserToRemoteIfExists();
}

void ORVSignInOrRegisterViewController::accountReached() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    if (const auto watcher = paymentMethodDelegate()) {
        watcher->didChangeUser();
    }
    if (m_paymentToken) {
        registerPaymentMethod();
    } else {
        showSuccessView();
    }
}

// ---- the prepared payment method ----

void ORVSignInOrRegisterViewController::registerPaymentMethod() {
    if (!m_paymentToken) {
        return;
    }
    kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(hostView(), true);
    hud->setLabelText(text("confirm_booking_save_settings_saving"));
    hud->setRemoveFromSuperViewOnHide(true);
    const bool wallet = m_paymentToken->type() == kWalletTokenKind;
    const QString label = wallet ? QStringLiteral("PayPal") : QStringLiteral("KreditKort");
    const std::weak_ptr<kit::ViewController> weak = weak_from_this();
    ORVPaymentManager::sharedInstance().savePaymentMethodWithToken(
        m_paymentToken->tokenId(), QString(),
        wallet ? ORVPaymentManager::PayPalType : ORVPaymentManager::CreditCardType,
        m_paymentMethodShouldBeDefault, m_customBroadcastIdentifier, std::nullopt,
        [this, weak, label](const kit::HTTPURLResponse&, const QJsonValue&) {
            if (weak.expired()) {
                return;
            }
            kit::ProgressHUD::hideHUDForView(hostView(), true);
            ORVGoogleAnalyticsHelper::sendEventWithCategory(kSaveCategory, QStringLiteral("success"), label,
                                                            std::nullopt);
            if (const auto watcher = paymentMethodDelegate()) {
                watcher->didRegisterNewPaymentMethod();
            }
            paymentMethodAdded();
        },
        [this, weak, label](const std::optional<kit::HTTPURLResponse>& response,
                            const std::optional<kit::Error>& error) {
            if (weak.expired()) {
                return;
            }
            kit::ProgressHUD::hideHUDForView(hostView(), true);
            ORVGoogleAnalyticsHelper::sendEventWithCategory(kSaveCategory, QStringLiteral("failure"), label,
                                                            std::nullopt);
            userHasRegisteredOrLoggedInButRegisterPaymentCausedAnError(error, response);
        });
}

void ORVSignInOrRegisterViewController::paymentMethodAdded() {
    const bool wallet = m_paymentToken && m_paymentToken->type() == kWalletTokenKind;
    ORVGoogleAnalyticsHelper::sendScreenName(wallet
                                                 ? QStringLiteral("iPhone: PayPal registrerat (registrering)")
                                                 : QStringLiteral("iPhone: Kort registrerat (registrering)"),
                                             false);
    const auto navigation = navigationController();
    if (m_shouldShowAddedPaymentViewController && navigation) {
        navigation->pushViewController(
            wallet ? ORVPaymentMethodAddedViewController::initWithPaymentTypePayPal()
                   : ORVPaymentMethodAddedViewController::initWithPaymentTypeCreditCard(),
            true);
        return;
    }
    showSuccessView();
}

void ORVSignInOrRegisterViewController::userHasRegisteredOrLoggedInButRegisterPaymentCausedAnError(
    const std::optional<kit::Error>& error, const std::optional<kit::HTTPURLResponse>& response) {
    const kit::HTTPURLResponse head = response.value_or(kit::HTTPURLResponse());
    const auto watcher = paymentMethodDelegate();
    if (watcher && watcher->respondsToUserDidRegisterButPaymentMethodFailed()) {
        watcher->userDidRegisterButPaymentMethodFailedWithResponse(
            QJsonObject(), error ? *error : kit::Error(), m_didSignIn);
        dismissViewController(true);
        return;
    }
    // Nobody else tells the passenger: the account exists, the method does not. Say so, let the
    // menu show the account, and leave the flow so the method can be added again.
    const ORVErrorMessageHelper helper = ORVErrorMessageHelper::errorMessageHelperForResponse(head, error);
    UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(
        helper.message(),
        text(m_didSignIn ? "but_did_successfully_sign_in" : "but_did_successfully_register"), text("ok"));
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVSignOutController::UserSignedInOrOutNotification);
    dismissViewController(true);
}

// ---- the success card ----

void ORVSignInOrRegisterViewController::showSuccessView() {
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVSignOutController::UserSignedInOrOutNotification);
    kit::FirstResponder::endEditing(view(), true);
    QWidget* host = hostView();
    auto* container = new kit::View(host);
    container->setGeometry(host->rect());
    container->setBackgroundColor(Qt::transparent);
    auto* card = new kit::View(container);
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(5);
    card->setClipsToBounds(true);
    const int cardWidth = std::min(host->width() - 64, 280);
    const QRect resting((host->width() - cardWidth) / 2, (host->height() - 180) / 2, cardWidth, 180);
    auto* image = new kit::ImageView(card);
    image->setImage(kit::Image(ORVCircleCheckmarkImage::image()));
    image->setGeometry((cardWidth - 72) / 2, 32, 72, 72);
    auto* label = new kit::Label(card);
    label->setText(text("signed_in"));
    label->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize, 17));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(8, 120, cardWidth - 16, 40);
    card->setGeometry(resting.x(), container->height(), resting.width(), resting.height());
    container->show();
    container->raise();
    m_successContainerView = container;
    kit::GestureRecognizer::addGestureRecognizer(
        container, new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) { closeView(); }));

    kit::AnimationOptions dimming;
    dimming.duration = 0.3;
    kit::Animator::shared().animate(dimming,
                                    {kit::AnimatedChange::backgroundColor(container, QColor(0, 0, 0, 153))});
    kit::AnimationOptions spring;
    spring.duration = SuccessSpringSeconds;
    spring.spring = kit::Spring{0.7, 0};
    const std::weak_ptr<kit::ViewController> weak = weak_from_this();
    kit::Animator::shared().animate(spring, {kit::AnimatedChange::frame(card, resting)}, [this, weak](bool) {
        if (weak.expired() || m_dismissViewTimer == kClosed) {
            return;
        }
        m_dismissViewTimer =
            kit::Scheduler::shared().after(SuccessCloseSeconds, this, [this] { closeView(); });
    });
}

void ORVSignInOrRegisterViewController::closeView() {
    if (m_dismissViewTimer == kClosed) {
        return;
    }
    kit::Scheduler::shared().cancel(m_dismissViewTimer);
    m_dismissViewTimer = kClosed;
    dismissSelfAndPresentingViewController();
}

void ORVSignInOrRegisterViewController::dismissSelfAndPresentingViewController() {
    const auto navigation = navigationController();
    const std::shared_ptr<kit::ViewController> flow =
        navigation ? std::static_pointer_cast<kit::ViewController>(navigation) : shared_from_this();
    const auto presenter = flow->presentingViewController();
    if (const auto below = presenter ? presenter->presentingViewController() : nullptr) {
        below->dismissViewController(true);
        return;
    }
    flow->dismissViewController(true);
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
