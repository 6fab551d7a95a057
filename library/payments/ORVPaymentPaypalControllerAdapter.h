#pragma once

#include "payments/ORVPaymentPaypalControllerAdapterDelegate.h"
#include "payments/ORVPaymentPlatformViewControllerDelegate.h"

#include "kit/ui/controls/ProgressHUD.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace kit {
class ViewController;
} // namespace kit

/// Links an online-wallet account as a payment method for a screen: it presents the active
/// processor's wallet screen, shows progress while the processor works, and then hands the token
/// to its delegate (a passenger without an account) or saves it as the signed-in passenger's
/// default method, deletes a method it replaces and closes the screens. Every outcome goes to web
/// analytics. With a processor that has no wallet screen the flow ends at once.
class ORVPaymentPaypalControllerAdapter : public QObject {
    Q_OBJECT
public:
    static inline const QString AnalyticsCategory = QStringLiteral("Lägg till betalmedel (PayPal)");
    static constexpr unsigned WalletTokenKind = 1;

    ORVPaymentPaypalControllerAdapter();
    ~ORVPaymentPaypalControllerAdapter() override;

    std::shared_ptr<ORVPaymentPaypalControllerAdapterDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<ORVPaymentPaypalControllerAdapterDelegate>& delegate) {
        m_delegate = delegate;
    }

    void
    displayPayPalRegistrationFlowForViewController(kit::ViewController* viewController,
                                                   const QString& customBroadcastIdentifier,
                                                   std::optional<qint64> replacedPaymentTypeWithId,
                                                   std::optional<qint64> deletePaymentTypeWithIdUponCreation);

    /// What the last start asked for.
    kit::ViewController* presentingViewController() const { return m_presentingViewController; }
    QString customBroadcastIdentifier() const { return m_customBroadcastIdentifier; }
    std::optional<qint64> paymentIdToReplace() const { return m_paymentIdToReplace; }
    std::optional<qint64> paymentIdToDelete() const { return m_paymentIdToDelete; }
    int requestCount() const { return m_requestCount; }
    /// The overlay over the wallet screen while the processor works, or null.
    kit::ProgressHUD* progressHud() const { return m_progressHud; }

    // what the wallet screen reports
    void paymentPlatformViewControllerDidCreateToken(kit::ViewController& viewController,
                                                     const ORVPaymentToken& token);
    void paymentPlatformViewControllerDidFailWithError(kit::ViewController& viewController,
                                                       const kit::Error& error);
    void paymentPlatformViewControllerUserCancelled(kit::ViewController& viewController);
    void displayPayPalProgressHudForViewController(kit::ViewController& viewController);
    void hidePayPalProgressHud();

private:
    class Relay;

    void finishSavedFlow(kit::ViewController& entryScreen, const ORVPaymentToken& token);

    std::shared_ptr<Relay> m_relay;
    std::weak_ptr<ORVPaymentPaypalControllerAdapterDelegate> m_delegate;
    QPointer<kit::ViewController> m_presentingViewController;
    QString m_customBroadcastIdentifier;
    std::optional<qint64> m_paymentIdToReplace;
    std::optional<qint64> m_paymentIdToDelete;
    QPointer<kit::ProgressHUD> m_progressHud;
    int m_requestCount = 0;
};
