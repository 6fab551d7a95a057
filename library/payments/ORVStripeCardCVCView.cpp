/*
 * Shows the security-code hint picture in a dissolving image view that fills the widget. The
 * picture depends on two stored values, the brand and the highlight. Both setters store their
 * value and redraw through updateImageAnimated, so the picture always matches the latest pair.
 */
#include "payments/ORVStripeCardCVCView.h"

#include "payments/ORVStripeCardImages.h"

ORVStripeCardCVCView::ORVStripeCardCVCView(QWidget* parent) : ORVPaymentCardCVCView(parent) {
    initView();
}

void ORVStripeCardCVCView::initView() {
    m_imageView = new kit::DissolvingImageView(this);
    m_imageView->setGeometry(rect());
    // Starts on the plain placeholder without animation; the defaults, Unknown and not
    // highlighted, give this same picture.
    show(imageNameWithHighlighted(false, ORVPaymentBrandUnknown), false);
}

void ORVStripeCardCVCView::resizeEvent(QResizeEvent*) {
    m_imageView->setGeometry(rect());
}

QString ORVStripeCardCVCView::imageNameWithHighlighted(bool highlighted, unsigned brand) {
    // When not highlighted the brand is ignored, so every brand shows the placeholder.
    if (!highlighted) {
        return QStringLiteral("stp_card_placeholder");
    }
    // Amex gets its own picture; every other brand, Unknown included, gets the general one.
    return brand == ORVPaymentBrandAmex ? QStringLiteral("stp_card_cvc_amex")
                                        : QStringLiteral("stp_card_cvc");
}

QImage ORVStripeCardCVCView::imageWithHighlighted(bool highlighted, unsigned brand) {
    return ORVStripeCardImage(imageNameWithHighlighted(highlighted, brand));
}

void ORVStripeCardCVCView::updateImageAnimated(bool animated) {
    show(imageNameWithHighlighted(m_highlighted, m_brand), animated);
}

void ORVStripeCardCVCView::showBrand(unsigned brand, bool animated) {
    // The brand is stored even while not highlighted, so focusing the field later shows the right
    // code picture.
    m_brand = brand;
    updateImageAnimated(animated);
}

void ORVStripeCardCVCView::setHighlighted(bool highlighted, bool animated) {
    m_highlighted = highlighted;
    updateImageAnimated(animated);
}

void ORVStripeCardCVCView::show(const QString& imageName, bool animated) {
    m_imageName = imageName;
    m_imageView->setImage(ORVStripeCardImage(imageName), animated);
}
