#pragma once

#include "kit/services/payments/BraintreeCardHintView.h"
#include "payments/ORVPaymentCardCVCView.h"

/// The Braintree hint at the right of the security-code field: where the code is printed for
/// the typed number's kind.
class ORVBrantreeCardCVCView : public ORVPaymentCardCVCView {
public:
    explicit ORVBrantreeCardCVCView(QWidget* parent = nullptr);

    using ORVPaymentCardHintView::setHighlighted;
    void showBrand(unsigned brand) override { showBrand(brand, true); }
    void showBrand(unsigned brand, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;

    kit::BraintreeCardHintView* cardHintView() const { return m_cardHintView; }

private:
    void initView();

    kit::BraintreeCardHintView* m_cardHintView = nullptr;
};
