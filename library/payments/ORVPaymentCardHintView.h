#pragma once

#include "payments/ORVPaymentBrand.h"

#include <QWidget>

/// The small hint picture at the right of a card field: the brand of the typed number, or
/// where the security code is printed. Each processor adapter has its own pair.
class ORVPaymentCardHintView : public QWidget {
public:
    using QWidget::QWidget;

    /// Shows the brand without animation in brand views, with animation in code views.
    virtual void showBrand(unsigned brand) = 0;
    virtual void showBrand(unsigned brand, bool animated) = 0;
    /// The field has focus (without animation).
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    virtual void setHighlighted(bool highlighted, bool animated) = 0;
};
