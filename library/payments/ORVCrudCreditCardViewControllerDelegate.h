#pragma once

/// Told by the add-card screen about the payment method it made. The payments part fills it in.
class ORVCrudCreditCardViewControllerDelegate {
public:
    virtual ~ORVCrudCreditCardViewControllerDelegate() = default;
};
