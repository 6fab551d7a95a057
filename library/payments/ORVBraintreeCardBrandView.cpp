/*
 * Wraps a processor card-hint view made by ORVMakeBraintreeCardHint. The constructor starts the
 * hint on the unknown kind. showBrand translates a library brand through brandToBraintreeType
 * before handing it on, and highlighting passes straight through.
 */
#include "payments/ORVBraintreeCardBrandView.h"

#include "kit/services/payments/BraintreeCardTypes.h"
#include "payments/ORVBraintreeHintSetup.h"

ORVBraintreeCardBrandView::ORVBraintreeCardBrandView(QWidget* parent) : ORVPaymentCardBrandView(parent) {
    initView();
}

void ORVBraintreeCardBrandView::initView() {
    m_cardHintView = ORVMakeBraintreeCardHint(this);
    // Starts with no kind and without animation, until a brand is shown.
    m_cardHintView->setCardType(kit::BraintreeCardTypes::Unknown, false);
}

unsigned ORVBraintreeCardBrandView::brandToBraintreeType(unsigned brand) {
    using Types = kit::BraintreeCardTypes;
    // Each library brand maps to the processor kind of the same name. Brands with no case here,
    // the unknown brand among them, give Unknown.
    switch (brand) {
    case ORVPaymentBrandVisa:
        return Types::Visa;
    case ORVPaymentBrandMasterCard:
        return Types::MasterCard;
    case ORVPaymentBrandDiscover:
        return Types::Discover;
    case ORVPaymentBrandJCB:
        return Types::JCB;
    case ORVPaymentBrandAmex:
        return Types::AmericanExpress;
    case ORVPaymentBrandDinersClub:
        return Types::DinersClub;
    case ORVPaymentBrandMaestro:
        return Types::Maestro;
    case ORVPaymentBrandUnionPay:
        return Types::UnionPay;
    default:
        return Types::Unknown;
    }
}

void ORVBraintreeCardBrandView::showBrand(unsigned brand, bool animated) {
    m_cardHintView->setCardType(brandToBraintreeType(brand), animated);
}

void ORVBraintreeCardBrandView::setHighlighted(bool highlighted, bool animated) {
    m_cardHintView->setHighlighted(highlighted, animated);
}
