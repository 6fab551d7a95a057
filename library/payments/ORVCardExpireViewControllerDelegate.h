#pragma once

#include <memory>

class ORVPaymentType;

/// Told how the card-expiry sheet was answered. Every method is optional.
class ORVCardExpireViewControllerDelegate {
public:
    virtual ~ORVCardExpireViewControllerDelegate() = default;
    virtual void didDismissExpireViewController() {}
    virtual void didSelectPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) {
        (void)paymentType;
    }
    /// The method to replace or delete once a new one is registered (none without a notice).
    virtual void didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
        const std::shared_ptr<ORVPaymentType>& paymentType) {
        (void)paymentType;
    }
    virtual void didTouchCancelButtonForPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) {
        (void)paymentType;
    }
};
