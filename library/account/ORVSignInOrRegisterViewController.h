#pragma once

#include "ui/base/ORVBaseViewController.h"

#include "payments/ORVPaymentToken.h"

#include <memory>
#include <optional>

class ORVCrudPaymentMethodViewDelegate;
class ORVNavigationViewController;

/// The sign-in and registration screen, presented modally in its own navigation controller.
/// This form opens at sign-in or at registration and shows which by its title; the forms
/// themselves come with the account screens.
class ORVSignInOrRegisterViewController : public ORVBaseViewController {
    Q_OBJECT
public:
    /// The screen, with no e-mail address filled in, as the root of a new navigation controller;
    /// it opens at registration when `startAtRegister`, else at sign-in.
    static std::shared_ptr<ORVNavigationViewController>
    viewControllerWrappedInNavigationControllerStartAtRegister(bool startAtRegister);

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

    void localizeView() override;

protected:
    void viewDidLoad() override;

private:
    bool m_startAtRegister = false;
    QString m_prefilledEmail;
    std::optional<ORVPaymentToken> m_paymentToken;
    bool m_paymentMethodShouldBeDefault = false;
    std::weak_ptr<ORVCrudPaymentMethodViewDelegate> m_paymentMethodDelegate;
    QString m_customBroadcastIdentifier;
    bool m_shouldShowAddedPaymentViewController = false;
};
