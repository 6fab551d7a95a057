#pragma once

#include "kit/services/payments/BraintreeCardHintView.h"
#include "payments/ORVPaymentCardBrandView.h"

/// The Braintree hint at the right of the card-number field: the processor's picture of the
/// typed number's kind.
class ORVBraintreeCardBrandView : public ORVPaymentCardBrandView {
public:
    explicit ORVBraintreeCardBrandView(QWidget* parent = nullptr);

    /// A library brand as the processor's card kind (a value above 8 is kind 0).
    static unsigned brandToBraintreeType(unsigned brand);

    using ORVPaymentCardHintView::setHighlighted;
    void showBrand(unsigned brand) override { showBrand(brand, false); }
    void showBrand(unsigned brand, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;

    kit::BraintreeCardHintView* cardHintView() const { return m_cardHintView; }

private:
    void initView();

    kit::BraintreeCardHintView* m_cardHintView = nullptr;
};
