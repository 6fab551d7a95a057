#pragma once

#include "payments/ORVCardExpireViewControllerDelegate.h"
#include "payments/ORVCrudPaymentMethodViewDelegate.h"
#include "payments/ORVPaymentPaypalControllerAdapterDelegate.h"

/// What the confirmation's payment area asks of the screen that owns it. The screen answers the
/// sheet and the add flows the area opens (it adopts their delegate protocols and hands each
/// answer back to the area); the rest are the screen's own views that follow the chosen method.
class ORVConfirmationPaymentAreaDelegate : public ORVCrudPaymentMethodViewDelegate,
                                           public ORVCardExpireViewControllerDelegate,
                                           public ORVPaymentPaypalControllerAdapterDelegate {
public:
    /// The tallest the open list may grow: the screen above the confirm button.
    virtual double paymentAreaMaximumHeight() = 0;
    /// The area's height or cover changed: the screen places its overlays again.
    virtual void paymentAreaNeedsLayout() = 0;
    /// The custom-field section follows the chosen method.
    virtual void paymentAreaUpdateCustomFields(bool animated) = 0;
    /// The invitation, the price title and the discount hint follow the chosen method.
    virtual void paymentAreaUpdatePaymentRelatedCells(bool animated) = 0;
    /// The price label shows the draft's price.
    virtual void paymentAreaUpdatePriceSummary() = 0;
    /// A newly registered method changed the price; with `alert` the passenger is told.
    virtual void paymentAreaPriceDidChange(bool alert) = 0;
};
