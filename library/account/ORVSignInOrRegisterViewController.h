#pragma once

#include <QPointer>

#include "account/ORVPaymentMethodSaveStep.h"
#include "account/ORVSignInOrRegisterDelegate.h"
#include "account/ORVSocialSignInManagerDelegate.h"
#include "payments/ORVPaymentToken.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/views/ORVSuccessOverlay.h"

#include "kit/foundation/Scheduler.h"
#include "kit/net/HTTPURLResponse.h"
#include "kit/ui/scroll/ScrollViewDelegate.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace kit {
class Error;
class ImageView;
class Label;
class LayoutConstraint;
class ScrollView;
class View;
} // namespace kit

class ORVButtonWithUnderline;

class ORVCrudPaymentMethodViewDelegate;
class ORVNavigationViewController;
class ORVSignInViewController;
class ORVCreateUserViewController;
class ORVFacebookSignInManager;
class ORVGoogleSignInManager;

/// The sign-in and registration screen, presented modally in its own navigation controller.
/// Its two pages, sign-in and registration, lie side by side in a paging scroll view under a
/// two-button toggle; the first (left) page is the registration page when it starts at
/// registration, else the sign-in page. It is the pages' container: it starts the social
/// sign-ins for them and,
/// once an account was reached, tells the waiting payment screen, saves the payment method
/// prepared before the passenger had an account (`ORVPaymentMethodSaveStep`), and ends with the
/// payment-added page or a success card that posts "userSignedInOrOut" and closes the flow 2 s after it has
/// risen (or at a tap). After a sign-in it also sends the passenger's older on-device preferences.
class ORVSignInOrRegisterViewController : public ORVBaseViewController,
                                          public ORVSignInOrRegisterDelegate,
                                          public ORVSocialSignInManagerDelegate,
                                          public ORVPaymentMethodSaveStepDelegate,
                                          public kit::ScrollViewDelegate {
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

    /// The container itself, for a stack of the caller's own (note the flags' order).
    static std::shared_ptr<ORVSignInOrRegisterViewController>
    initWithPaymentToken(const ORVPaymentToken& paymentToken, bool paymentMethodShouldBeDefault,
                         const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate,
                         const QString& customBroadcastIdentifier, bool shouldShowAddedPaymentViewController,
                         bool startAtRegister);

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
    bool didSignIn() const override { return m_didSignIn; }
    bool isHidingToggleView() const { return m_isHidingToggleView; }
    bool shouldShowInformationLabel() const { return m_paymentToken.has_value(); }
    /// The success card's dimming container, from the layout; shown over the flow by
    /// `showSuccessView`.
    kit::View* successContainerView() const { return m_successContainerView; }
    kit::View* successModalView() const { return m_successModalView; }

    static constexpr double SuccessSpringSeconds = ORVSuccessOverlay::kCardSpringSeconds;
    static constexpr double SuccessCloseSeconds = 2.0;
    /// Saves the prepared payment method for the account just reached.
    void registerPaymentMethod();
    void showSuccessView() override;
    /// Ends the flow: the timer goes, then the screen below the one that presented this flow
    /// dismisses everything above it, or this flow alone goes.
    void closeView();

    std::shared_ptr<ORVSignInViewController> signInViewController() const { return m_signInViewController; }
    std::shared_ptr<ORVCreateUserViewController> registerViewController() const {
        return m_registerViewController;
    }
    std::shared_ptr<ORVFacebookSignInManager> facebookSignInManager() const {
        return m_facebookSignInManager;
    }
    std::shared_ptr<ORVGoogleSignInManager> googleSignInManager() const { return m_googleSignInManager; }

    // The toggle and the pages. "First" and "second" name the slots, left and right; the
    // first belongs to the registration page when the screen starts at registration.
    void changeToFirstLayout();
    void changeToSecondLayout();
    void changeToSignInLayout();
    void changeToRegisterLayout();
    void switchToFirstLayoutTouched(QObject* sender);
    void switchToSecondLayoutTouched(QObject* sender);
    ORVButtonWithUnderline* switchToFirstViewButton() const;
    ORVButtonWithUnderline* switchToSecondViewButton() const;
    kit::ScrollView* scrollView() const;
    kit::View* firstContainerView() const;
    kit::View* secondContainerView() const;
    kit::View* segmentedControlView() const;
    kit::Label* signInOrRegisterInformationLabel() const;
    static constexpr double ToggleAnimationSeconds = 0.3;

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

    // kit::ScrollViewDelegate
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindLayout();
    void setupConstraints();
    void setupInformationLabel();
    void setupPages();
    /// The success card from the layout: rounded, its text and picture, screen-sized, hidden.
    void setupSuccessView();
    void setFirstButtonSelected();
    void setSecondButtonSelected();
    /// Places the slots side by side, the toggle bar over the pages, and (while the toggle
    /// shows) the pages' tables below the bar.
    void layoutPages();
    int toggleBarHeight();
    void animateToggle(qreal alpha, qreal tableTop);
    /// While the toggle is hidden its bar lets clicks through to the page under it.
    void setToggleBarTakesClicks(bool takesClicks);
    /// The account was reached: tell the payment screen, then save or show the success card.
    void accountReached();
    void dismissSelfAndPresentingViewController();
    QWidget* hostView();

    bool m_startAtRegister = false;
    bool m_didSignIn = false;
    bool m_isHidingToggleView = false;
    bool m_finished = false;
    QPointer<kit::View> m_segmentedControlView;
    QPointer<ORVButtonWithUnderline> m_switchToFirstViewButton;
    QPointer<ORVButtonWithUnderline> m_switchToSecondViewButton;
    QPointer<kit::ScrollView> m_scrollView;
    QPointer<kit::View> m_scrollViewContainerView;
    QPointer<kit::View> m_firstContainerView;
    QPointer<kit::View> m_secondContainerView;
    QPointer<kit::View> m_informationView;
    QPointer<kit::View> m_buttonsTopView;
    QPointer<kit::Label> m_signInOrRegisterInformationLabel;
    QPointer<kit::LayoutConstraint> m_signInButtonLeftConstraint;
    QPointer<kit::LayoutConstraint> m_registerButtonRightConstraint;
    QPointer<kit::LayoutConstraint> m_infoLabelLeftConstraint;
    QPointer<kit::LayoutConstraint> m_infoLabelRightConstraint;
    QPointer<kit::LayoutConstraint> m_spaceBetweenSignInAndTopConstraint;
    QPointer<kit::LayoutConstraint> m_spaceBetweenTitleLabelAndSignInButtonConstraint;
    QPointer<kit::LayoutConstraint> m_spaceBetweenTitleAndTopConstraint;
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
    QPointer<ORVPaymentMethodSaveStep> m_paymentMethodSaveStep;
    kit::Scheduler::Handle m_dismissViewTimer = 0;
    QPointer<kit::View> m_successContainerView;
    QPointer<kit::View> m_successModalView;
    QPointer<kit::ImageView> m_successImageView;
    QPointer<kit::Label> m_successLabel;
};
