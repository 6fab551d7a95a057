#pragma once

#include "payments/ORVCardExpireViewControllerDelegate.h"
#include "ui/modal/ORVModalViewController.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class ORVPaymentType;

/// The sheet for a payment method with an expiry warning or a payment error. This first form
/// keeps what it was opened with and answers its delegate; its layout comes with the payments
/// part. Each answer closes the sheet first.
class ORVCardExpireViewController : public ORVModalViewController {
    Q_OBJECT
public:
    using PaymentTypes = QList<std::shared_ptr<ORVPaymentType>>;

    static std::shared_ptr<ORVCardExpireViewController>
    newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
        kit::ViewController* presenter, const std::weak_ptr<ORVCardExpireViewControllerDelegate>& delegate,
        const std::shared_ptr<ORVPaymentType>& selectedPaymentType,
        const std::optional<PaymentTypes>& availablePaymentTypes, const QString& cancelButtonText);

    ORVCardExpireViewController(const std::weak_ptr<ORVCardExpireViewControllerDelegate>& delegate,
                                const std::shared_ptr<ORVPaymentType>& selectedPaymentType,
                                const std::optional<PaymentTypes>& availablePaymentTypes,
                                const QString& cancelButtonText);

    std::shared_ptr<ORVPaymentType> selectedPaymentType() const { return m_selectedPaymentType; }
    /// The methods offered, without the selected one.
    PaymentTypes availablePaymentTypes() const { return m_availablePaymentTypes; }
    QString cancelButtonText() const { return m_cancelButtonText; }

    void didTapOutside();
    void didSelectPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType);
    void didTouchAddButton();
    void didTouchCancelButton();

private:
    void closeThen(std::function<void(ORVCardExpireViewControllerDelegate&)> answer);

    std::weak_ptr<ORVCardExpireViewControllerDelegate> m_delegate;
    std::shared_ptr<ORVPaymentType> m_selectedPaymentType;
    PaymentTypes m_availablePaymentTypes;
    QString m_cancelButtonText;
};
