/*
 * Shows the processor's card hint in security-code mode inside the CVC view. The library brand is
 * mapped to the processor's card type before it is passed on with the animation flag, and
 * highlighting is forwarded unchanged.
 */
#include "payments/ORVBrantreeCardCVCView.h"

#include "payments/ORVBraintreeCardBrandView.h"
#include "payments/ORVBraintreeHintSetup.h"

ORVBrantreeCardCVCView::ORVBrantreeCardCVCView(QWidget* parent) : ORVPaymentCardCVCView(parent) {
    initView();
}

void ORVBrantreeCardCVCView::initView() {
    m_cardHintView = ORVMakeBraintreeCardHint(this);
    m_cardHintView->setDisplayMode(kit::BraintreeCardHintView::DisplayMode::CodeHint);
}

void ORVBrantreeCardCVCView::showBrand(unsigned brand, bool animated) {
    m_cardHintView->setCardType(ORVBraintreeCardBrandView::brandToBraintreeType(brand), animated);
}

void ORVBrantreeCardCVCView::setHighlighted(bool highlighted, bool animated) {
    m_cardHintView->setHighlighted(highlighted, animated);
}
