#pragma once

#include "kit/services/payments/BraintreeCardHintView.h"

/// Makes the processor's card hint that fills `view`, tinted in the brand's primary button colour.
kit::BraintreeCardHintView* ORVMakeBraintreeCardHint(QWidget* view);
