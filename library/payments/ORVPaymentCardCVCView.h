#pragma once

#include "payments/ORVPaymentCardHintView.h"

/// The hint at the right of the security-code field.
class ORVPaymentCardCVCView : public ORVPaymentCardHintView {
public:
    using ORVPaymentCardHintView::ORVPaymentCardHintView;
};
