#include "payments/ORVCardExpireViewController.h"

#include "core/ORVPaymentType.h"

std::shared_ptr<ORVCardExpireViewController>
ORVCardExpireViewController::newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
    kit::ViewController*, const std::weak_ptr<ORVCardExpireViewControllerDelegate>& delegate,
    const std::shared_ptr<ORVPaymentType>& selectedPaymentType,
    const std::optional<PaymentTypes>& availablePaymentTypes, const QString& cancelButtonText) {
    return kit::makeShared<ORVCardExpireViewController>(delegate, selectedPaymentType, availablePaymentTypes,
                                                        cancelButtonText);
}

ORVCardExpireViewController::ORVCardExpireViewController(
    const std::weak_ptr<ORVCardExpireViewControllerDelegate>& delegate,
    const std::shared_ptr<ORVPaymentType>& selectedPaymentType,
    const std::optional<PaymentTypes>& availablePaymentTypes, const QString& cancelButtonText)
    : m_delegate(delegate), m_selectedPaymentType(selectedPaymentType), m_cancelButtonText(cancelButtonText) {
    for (const auto& method : availablePaymentTypes.value_or(PaymentTypes())) {
        if (method && !(selectedPaymentType && method->isEqual(selectedPaymentType.get()))) {
            m_availablePaymentTypes << method;
        }
    }
}

void ORVCardExpireViewController::closeThen(
    std::function<void(ORVCardExpireViewControllerDelegate&)> answer) {
    auto keepAlive = shared_from_this();
    dismissViewController(true);
    if (auto delegate = m_delegate.lock()) {
        answer(*delegate);
    }
}

void ORVCardExpireViewController::didTapOutside() {
    closeThen(
        [](ORVCardExpireViewControllerDelegate& delegate) { delegate.didDismissExpireViewController(); });
}

void ORVCardExpireViewController::didSelectPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) {
    closeThen([paymentType](ORVCardExpireViewControllerDelegate& delegate) {
        delegate.didSelectPaymentType(paymentType);
    });
}

void ORVCardExpireViewController::didTouchAddButton() {
    const auto selected = m_selectedPaymentType;
    const bool noticed = selected && (selected->hasPaymentTypeNotificationError() ||
                                      selected->hasPaymentTypeNotificationWarning());
    closeThen([selected, noticed](ORVCardExpireViewControllerDelegate& delegate) {
        delegate.didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
            noticed ? selected : nullptr);
    });
}

void ORVCardExpireViewController::didTouchCancelButton() {
    const auto selected = m_selectedPaymentType;
    closeThen([selected](ORVCardExpireViewControllerDelegate& delegate) {
        delegate.didTouchCancelButtonForPaymentType(selected);
    });
}
