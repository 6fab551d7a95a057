#include "payments/ORVPaymentPaypalControllerAdapter.h"

#include "kit/ui/ViewController.h"

void ORVPaymentPaypalControllerAdapter::displayPayPalRegistrationFlowForViewController(
    kit::ViewController* viewController, const QString& customBroadcastIdentifier,
    std::optional<qint64> replacedPaymentTypeWithId,
    std::optional<qint64> deletePaymentTypeWithIdUponCreation) {
    m_presentingViewController = viewController;
    m_customBroadcastIdentifier = customBroadcastIdentifier;
    m_replacedPaymentTypeWithId = replacedPaymentTypeWithId;
    m_deletePaymentTypeWithIdUponCreation = deletePaymentTypeWithIdUponCreation;
    ++m_requestCount;
}
