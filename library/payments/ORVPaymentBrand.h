#pragma once

/// The card brands the card form, its hints and the payment methods speak. Each card processor's
/// own brand numbering is translated into these.
enum ORVPaymentBrand : unsigned {
    ORVPaymentBrandUnknown = 0,
    ORVPaymentBrandVisa = 1,
    ORVPaymentBrandMasterCard = 2,
    ORVPaymentBrandDiscover = 3,
    ORVPaymentBrandJCB = 4,
    ORVPaymentBrandAmex = 5,
    ORVPaymentBrandDinersClub = 6,
    ORVPaymentBrandMaestro = 7,
    ORVPaymentBrandUnionPay = 8,
};
