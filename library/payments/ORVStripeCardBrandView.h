#pragma once

#include "kit/services/payments/DissolvingImageView.h"
#include "payments/ORVPaymentCardBrandView.h"

/// The Stripe hint at the right of the card-number field: the processor's card picture of the
/// brand, or its placeholder (its template form while the field has focus).
class ORVStripeCardBrandView : public ORVPaymentCardBrandView {
public:
    explicit ORVStripeCardBrandView(QWidget* parent = nullptr);

    using ORVPaymentCardHintView::setHighlighted;
    void showBrand(unsigned brand) override { showBrand(brand, false); }
    void showBrand(unsigned brand, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;

    /// The picture name of a brand under the view's highlight.
    QString imageNameFromBrand(unsigned brand) const;
    QImage imageFromBrand(unsigned brand) const;

    kit::DissolvingImageView* imageView() const { return m_imageView; }
    /// The name of the picture shown now.
    QString imageName() const { return m_imageName; }
    bool isHighlighted() const { return m_highlighted; }
    unsigned showingBrand() const { return m_showingBrand; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initView();

    void show(const QString& imageName, bool animated);

    kit::DissolvingImageView* m_imageView = nullptr;
    QString m_imageName;
    bool m_highlighted = false;
    unsigned m_showingBrand = ORVPaymentBrandUnknown;
};
