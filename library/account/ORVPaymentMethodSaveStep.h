#pragma once

#include "payments/ORVPaymentToken.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class ORVCrudPaymentMethodViewDelegate;
class QWidget;
namespace kit {
class Error;
class HTTPURLResponse;
class ViewController;
} // namespace kit

/// What the payment-save step asks of the sign-in container that runs it.
class ORVPaymentMethodSaveStepDelegate {
public:
    virtual ~ORVPaymentMethodSaveStepDelegate() = default;
    /// Whether the account was reached by signing in rather than by registering.
    virtual bool didSignIn() const = 0;
    /// Ends the flow with the container's success card.
    virtual void showSuccessView() = 0;
};

/// The sign-in container's last step for a passenger who prepared a payment method (a card
/// processor's token) before having an account: once the account is reached, the token is saved
/// as a method of it under a progress overlay over the flow. Success tells the waiting payment
/// screen and ends with the payment-added page or the container's success card; a failure goes to
/// the payment screen that handles it, or the passenger hears that the account exists but the
/// method does not. The container (a `kit::ViewController`) lends its navigation stack, which the
/// step pushes onto and dismisses.
class ORVPaymentMethodSaveStep : public QObject {
    Q_OBJECT
public:
    /// The method the passenger prepared, and who waits for it.
    struct PreparedMethod {
        ORVPaymentToken token;
        bool isDefault = false;
        std::weak_ptr<ORVCrudPaymentMethodViewDelegate> paymentMethodDelegate;
        QString customBroadcastIdentifier;
        bool shouldShowAddedPaymentViewController = false;
    };

    static inline const QString AnalyticsCategory = QStringLiteral("Registrera betalmedel");

    /// A step run by `container`, which is also its `delegate` and outlives it.
    ORVPaymentMethodSaveStep(kit::ViewController& container, ORVPaymentMethodSaveStepDelegate& delegate,
                             PreparedMethod method);

    /// Saves the prepared method for the account just reached.
    void save();

private:
    bool isWallet() const { return m_method.token.type() == ORVPaymentTokenTypeWallet; }
    QWidget* hostView() const;
    void paymentMethodAdded();
    void userHasRegisteredOrLoggedInButRegisterPaymentCausedAnError(
        const std::optional<kit::Error>& error, const std::optional<kit::HTTPURLResponse>& response);

    QPointer<kit::ViewController> m_container;
    ORVPaymentMethodSaveStepDelegate& m_delegate;
    PreparedMethod m_method;
};
