#pragma once

#include "payments/ORVPaymentCardHintView.h"

/// The hint at the right of the card-number field.
class ORVPaymentCardBrandView : public ORVPaymentCardHintView {
public:
    using ORVPaymentCardHintView::ORVPaymentCardHintView;
};
