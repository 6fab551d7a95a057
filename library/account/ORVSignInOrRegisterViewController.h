#pragma once

#include <QPointer>

#include "account/ORVSignInOrRegisterDelegate.h"
#include "account/ORVSocialSignInManagerDelegate.h"
#include "payments/ORVPaymentToken.h"
#include "ui/base/ORVBaseViewController.h"

#include <memory>
#include <optional>

class ORVCrudPaymentMethodViewDelegate;
class ORVNavigationViewController;
class ORVSignInViewController;
class ORVCreateUserViewController;
class ORVFacebookSignInManager;
class ORVGoogleSignInManager;

/// The sign-in and registration screen, presented modally in its own navigation controller.
/// This form shows one page, the sign-in page or, when it starts at registration, the
/// registration page, and is the pages' container: it starts the social sign-ins for them and,
/// once an account was reached, posts "userSignedInOrOut" and closes (after a sign-in it also
/// sends the passenger's older on-device preferences).
class ORVSignInOrRegisterViewController : public ORVBaseViewController,
                                          public ORVSignInOrRegisterDelegate,
                                          public ORVSocialSignInManagerDelegate {
    Q_OBJECT
public:
    /// The screen, with no e-mail address filled in, as the root of a new navigation controller;
    /// it opens at registration when `startAtRegister`, else at sign-in.
    static std::shared_ptr<ORVNavigationViewController>
    viewControllerWrappedInNavigationControllerStartAtRegister(bool startAtRegister);
    /// As above, with `email` in the sign-in page's e-mail field.
    static std::shared_ptr<ORVNavigationViewController>
    viewControllerWrappedInNavigationControllerWithPrefilledEmail(const QString& email, bool startAtRegister);

    /// The screen for a passenger who authorised a payment method before having an account: once
    /// signed in or registered, the token is to become a method of the account (the default when
    /// asked), the user refresh posts `customBroadcastIdentifier`, and `delegate` hears of it.
    static std::shared_ptr<ORVNavigationViewController>
    signInOrRegisterViewControllerWrappedInNavigationControllerWithPaymentToken(
        const ORVPaymentToken& paymentToken, bool paymentMethodShouldBeDefault,
        const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate,
        const QString& customBroadcastIdentifier, bool startAtRegister,
        bool shouldShowAddedPaymentViewController);

    std::optional<ORVPaymentToken> paymentToken() const { return m_paymentToken; }
    bool paymentMethodShouldBeDefault() const { return m_paymentMethodShouldBeDefault; }
    std::shared_ptr<ORVCrudPaymentMethodViewDelegate> paymentMethodDelegate() const {
        return m_paymentMethodDelegate.lock();
    }
    QString customBroadcastIdentifier() const { return m_customBroadcastIdentifier; }
    bool shouldShowAddedPaymentViewController() const { return m_shouldShowAddedPaymentViewController; }

    bool startAtRegister() const { return m_startAtRegister; }
    void setStartAtRegister(bool startAtRegister) { m_startAtRegister = startAtRegister; }
    QString prefilledEmail() const { return m_prefilledEmail; }
    void setPrefilledEmail(const QString& email) { m_prefilledEmail = email; }
    bool didSignIn() const { return m_didSignIn; }

    std::shared_ptr<ORVSignInViewController> signInViewController() const { return m_signInViewController; }
    std::shared_ptr<ORVCreateUserViewController> registerViewController() const {
        return m_registerViewController;
    }
    std::shared_ptr<ORVFacebookSignInManager> facebookSignInManager() const {
        return m_facebookSignInManager;
    }
    std::shared_ptr<ORVGoogleSignInManager> googleSignInManager() const { return m_googleSignInManager; }

    void localizeView() override;
    /// Collapses an expanded page instead of closing.
    void closeButtonTouched(QObject* sender) override;

    // ORVSignInOrRegisterDelegate
    void changeToSignInViewAndPrefillEmail(const QString& email) override;
    void changeToRegisterViewAndPrefillEmail(const QString& email) override;
    void showToggleView() override;
    void hideToggleView() override;
    void facebookButtonTouched() override;
    void googleButtonTouched() override;
    void registrationWasSuccessful() override;
    void signInWasSuccessful() override;

    // ORVSocialSignInManagerDelegate
    void showCompleteSocialNetworkRegisterViewController(
        const std::shared_ptr<ORVSocialNetworkUserInfo>& userInfo,
        const std::shared_ptr<ORVSocialNetworkManager>& socialNetworkManager) override;
    void socialSignInWasSuccessful() override;
    void socialSignInPresentViewController(const std::shared_ptr<kit::ViewController>& viewController,
                                           bool animated, std::function<void()> completion) override;
    void socialSignInDismissViewController(bool animated, std::function<void()> completion) override;

protected:
    void viewDidLoad() override;

private:
    void setupPage();
    /// Shows the registration page or the sign-in page in place of the other, making it on
    /// first use.
    void showPage(bool registerPage);
    /// The account was reached: tell the rest of the application and close the flow.
    void finish();
    QWidget* hostView();

    bool m_startAtRegister = false;
    bool m_didSignIn = false;
    bool m_isHidingToggleView = false;
    bool m_finished = false;
    bool m_showsRegisterPage = false;
    QPointer<QWidget> m_pageBackground;
    QString m_prefilledEmail;
    std::shared_ptr<ORVSignInViewController> m_signInViewController;
    std::shared_ptr<ORVCreateUserViewController> m_registerViewController;
    std::shared_ptr<ORVFacebookSignInManager> m_facebookSignInManager;
    std::shared_ptr<ORVGoogleSignInManager> m_googleSignInManager;
    std::optional<ORVPaymentToken> m_paymentToken;
    bool m_paymentMethodShouldBeDefault = false;
    std::weak_ptr<ORVCrudPaymentMethodViewDelegate> m_paymentMethodDelegate;
    QString m_customBroadcastIdentifier;
    bool m_shouldShowAddedPaymentViewController = false;
};
