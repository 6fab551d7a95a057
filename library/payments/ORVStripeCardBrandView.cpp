/*
 * Drives a dissolving image view that fills this widget with a card picture chosen from two pieces
 * of state, the current brand and the highlight. showBrand stores the brand and redraws.
 * setHighlighted stores the highlight but redraws only while no brand is known. Every redraw goes
 * through show, which also records the picture's name for imageName.
 */
#include "payments/ORVStripeCardBrandView.h"

#include "payments/ORVStripeCardImages.h"

ORVStripeCardBrandView::ORVStripeCardBrandView(QWidget* parent) : ORVPaymentCardBrandView(parent) {
    initView();
}

void ORVStripeCardBrandView::initView() {
    m_highlighted = false;
    m_showingBrand = ORVPaymentBrandUnknown;
    // The child's geometry is set by hand here and again in resizeEvent, so it always covers the
    // whole widget.
    m_imageView = new kit::DissolvingImageView(this);
    m_imageView->setGeometry(rect());
    // The highlight is cleared first, so the first picture is the plain placeholder, shown without
    // animation.
    show(imageNameFromBrand(ORVPaymentBrandUnknown), false);
}

void ORVStripeCardBrandView::resizeEvent(QResizeEvent*) {
    m_imageView->setGeometry(rect());
}

QString ORVStripeCardBrandView::imageNameFromBrand(unsigned brand) const {
    switch (brand) {
    case ORVPaymentBrandVisa:
        return QStringLiteral("stp_card_visa");
    case ORVPaymentBrandMasterCard:
        return QStringLiteral("stp_card_mastercard");
    case ORVPaymentBrandDiscover:
        return QStringLiteral("stp_card_discover");
    case ORVPaymentBrandJCB:
        return QStringLiteral("stp_card_jcb");
    case ORVPaymentBrandAmex:
        return QStringLiteral("stp_card_amex");
    case ORVPaymentBrandDinersClub:
        return QStringLiteral("stp_card_diners");
    // Every brand not listed, Unknown included, gets a placeholder, and which one depends on the
    // current highlight.
    default:
        return m_highlighted ? QStringLiteral("stp_card_placeholder_template")
                             : QStringLiteral("stp_card_placeholder");
    }
}

// Because the name reads m_highlighted, the same brand can give different pictures; Unknown gives
// the template placeholder while highlighted.
QImage ORVStripeCardBrandView::imageFromBrand(unsigned brand) const {
    return ORVStripeCardImage(imageNameFromBrand(brand));
}

void ORVStripeCardBrandView::showBrand(unsigned brand, bool animated) {
    // The brand is stored before drawing, so a later setHighlighted can tell whether a brand
    // picture is up.
    m_showingBrand = brand;
    show(imageNameFromBrand(brand), animated);
}

void ORVStripeCardBrandView::setHighlighted(bool highlighted, bool animated) {
    m_highlighted = highlighted;
    // A view showing a brand keeps its picture; only the placeholder has a highlighted form.
    if (m_showingBrand == ORVPaymentBrandUnknown) {
        show(imageNameFromBrand(ORVPaymentBrandUnknown), animated);
    }
}

void ORVStripeCardBrandView::show(const QString& imageName, bool animated) {
    // The name is recorded even when the bundle has no such picture and a null image is set.
    m_imageName = imageName;
    m_imageView->setImage(ORVStripeCardImage(imageName), animated);
}
