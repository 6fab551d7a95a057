#pragma once

/// Answered by the first screen of a stack that starts an add flow: whether the flow ends with
/// the payment-added page (else it closes without a confirmation).
class ORVPaymentAddedPageQuestion {
public:
    virtual ~ORVPaymentAddedPageQuestion() = default;
    virtual bool shouldShowPaymentAddedViewController() const = 0;
};
