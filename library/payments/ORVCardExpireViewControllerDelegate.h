#pragma once

#include <memory>

class ORVPaymentType;

/// The owner of a card-expiry sheet hears the passenger's choice here. Every method is
/// optional: the sheet calls one (and sends its analytics event) only when
/// `respondsToCardExpireMethod` says the owner implements it; by default an owner implements
/// all four.
class ORVCardExpireViewControllerDelegate {
public:
    enum class Method {
        DidSelectPaymentType,
        DidTouchAddPaymentTypeButton,
        DidTouchCancelButton,
        DidDismiss
    };

    virtual ~ORVCardExpireViewControllerDelegate() = default;

    virtual bool respondsToCardExpireMethod(Method) const { return true; }

    /// The passenger picked another of their methods from the sheet's list.
    virtual void didSelectPaymentType(const std::shared_ptr<ORVPaymentType>&) {}
    /// The passenger wants to add a card; with the method the notice is about when it has a
    /// notice (to be replaced or deleted once the new card exists), else none.
    virtual void didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
        const std::shared_ptr<ORVPaymentType>&) {}
    /// The cancel button (which a caller may label as paying in the car), with the method.
    virtual void didTouchCancelButtonForPaymentType(const std::shared_ptr<ORVPaymentType>&) {}
    /// A tap outside the dialog closed it.
    virtual void didDismissExpireViewController() {}
};
