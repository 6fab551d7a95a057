/*
 * Declares the wallet information page. It is built from a delegate, a broadcast identifier, a
 * flag for the payment-added page and two optional payment ids, or made through a factory that
 * wraps it alone in a navigation controller. It keeps the registration adapter it creates and
 * answers that adapter's success callbacks.
 */
#pragma once

#include "payments/ORVCrudPaymentMethodViewDelegate.h"
#include "payments/ORVPaymentAddedPageQuestion.h"
#include "payments/ORVPaymentPaypalControllerAdapter.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/buttons/ORVButton.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QPointer>
#include <memory>
#include <optional>

class ORVNavigationViewController;

/// The page that explains the online wallet and starts linking an account: embedded as the
/// add-card screen's second page, or alone in a navigation controller of its own. A linked
/// account of a passenger without one goes on to the sign-in and registration container.
class ORVPayPalInfoViewController : public ORVBaseViewController,
                                    public ORVPaymentPaypalControllerAdapterDelegate,
                                    public ORVPaymentAddedPageQuestion {
    Q_OBJECT
public:
    // replacePaymentTypeWithId and deletePaymentTypeWithIdUponCreation name payment types the
    // registration flow should replace, or delete once the new one exists. Both are passed on
    // unchanged.
    ORVPayPalInfoViewController(
        const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& crudPaymentMethodDelegate,
        QString customBroadcastIdentifier, bool shouldShowAddedPaymentViewController,
        std::optional<qint64> replacePaymentTypeWithId,
        std::optional<qint64> deletePaymentTypeWithIdUponCreation);
    ~ORVPayPalInfoViewController() override;

    static std::shared_ptr<ORVNavigationViewController>
    payPalInfoViewControllerWrappedInNavigationControllerWithCrudPaymentMethodDelegate(
        const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate,
        const QString& customBroadcastIdentifier, bool shouldShowAddedPaymentViewController = false);

    // Answers ORVPaymentAddedPageQuestion with the flag given to the constructor.
    bool shouldShowPaymentAddedViewController() const override {
        return m_shouldShowPaymentAddedViewController;
    }
    kit::LayoutConstraint* payPalInfoTopConstraint() const { return m_payPalInfoTopConstraint; }
    ORVButton* loginButton() const { return m_loginButton; }
    // Null until the login button has been tapped once.
    ORVPaymentPaypalControllerAdapter* payPalController() const { return m_payPalController; }

    // The sender is ignored, so it may be null.
    void didClickLogin(QObject* sender = nullptr);
    void cancel();
    void localizeView() override;

    // ORVPaymentPaypalControllerAdapterDelegate
    void didSucceedRegisteringAccountForAnonymousUser(const ORVPaymentToken& paymentToken) override;
    void didSucceedRegisteringAccountForNonAnonymousUser(const ORVPaymentToken& paymentToken) override;

protected:
    void viewDidLoad() override;

private:
    // Held weakly and only handed on to the sign-in and registration page.
    std::weak_ptr<ORVCrudPaymentMethodViewDelegate> m_crudPaymentMethodDelegate;
    QString m_customBroadcastIdentifier;
    bool m_shouldShowPaymentAddedViewController = false;
    std::optional<qint64> m_paymentTypeToReplaceId;
    std::optional<qint64> m_paymentTypeToDeleteId;
    // Owned by this page and deleted in its destructor.
    QPointer<ORVPaymentPaypalControllerAdapter> m_payPalController;
    QPointer<kit::LayoutConstraint> m_payPalInfoTopConstraint;
    QPointer<kit::View> m_contentView;
    QPointer<kit::ImageView> m_payPalLogo;
    QPointer<kit::Label> m_headerLabel;
    QPointer<kit::Label> m_textLabel;
    QPointer<ORVButton> m_loginButton;
    QPointer<kit::LayoutConstraint> m_leftSpacingConstraint;
    QPointer<kit::LayoutConstraint> m_rightSpacingConstraint;
};
