#pragma once

#include "kit/services/payments/DissolvingImageView.h"
#include "payments/ORVPaymentCardCVCView.h"

/// The Stripe hint at the right of the security-code field: the placeholder, or while the field
/// has focus where the code is printed (front for American Express).
class ORVStripeCardCVCView : public ORVPaymentCardCVCView {
public:
    explicit ORVStripeCardCVCView(QWidget* parent = nullptr);

    using ORVPaymentCardHintView::setHighlighted;
    void showBrand(unsigned brand) override { showBrand(brand, true); }
    void showBrand(unsigned brand, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;

    static QString imageNameWithHighlighted(bool highlighted, unsigned brand);
    static QImage imageWithHighlighted(bool highlighted, unsigned brand);
    void updateImageAnimated(bool animated);

    kit::DissolvingImageView* imageView() const { return m_imageView; }
    /// The name of the picture shown now.
    QString imageName() const { return m_imageName; }
    unsigned brand() const { return m_brand; }
    bool isHighlighted() const { return m_highlighted; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initView();

    void show(const QString& imageName, bool animated);

    kit::DissolvingImageView* m_imageView = nullptr;
    QString m_imageName;
    unsigned m_brand = ORVPaymentBrandUnknown;
    bool m_highlighted = false;
};
