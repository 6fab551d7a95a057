#pragma once

#include "payments/ORVPaymentPaypalControllerAdapterDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace kit {
class ViewController;
}

/// Runs the online-wallet authorisation for a screen. This form keeps what it is asked for and
/// reports nothing yet; the wallet road comes with the card-entry screens.
class ORVPaymentPaypalControllerAdapter : public QObject {
    Q_OBJECT
public:
    ORVPaymentPaypalControllerAdapter() = default;

    std::shared_ptr<ORVPaymentPaypalControllerAdapterDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<ORVPaymentPaypalControllerAdapterDelegate>& delegate) {
        m_delegate = delegate;
    }

    void
    displayPayPalRegistrationFlowForViewController(kit::ViewController* viewController,
                                                   const QString& customBroadcastIdentifier,
                                                   std::optional<qint64> replacedPaymentTypeWithId,
                                                   std::optional<qint64> deletePaymentTypeWithIdUponCreation);

    /// What the last request asked for.
    kit::ViewController* presentingViewController() const { return m_presentingViewController; }
    QString customBroadcastIdentifier() const { return m_customBroadcastIdentifier; }
    int requestCount() const { return m_requestCount; }

private:
    std::weak_ptr<ORVPaymentPaypalControllerAdapterDelegate> m_delegate;
    QPointer<kit::ViewController> m_presentingViewController;
    QString m_customBroadcastIdentifier;
    std::optional<qint64> m_replacedPaymentTypeWithId;
    std::optional<qint64> m_deletePaymentTypeWithIdUponCreation;
    int m_requestCount = 0;
};
