#pragma once

#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableViewCell.h"

#include <QPointer>

/// The "add payment method" row at the foot of the open payment list. First form, built in code.
class ORVAddPaymentMethodCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit ORVAddPaymentMethodCell(QWidget* parent = nullptr);

    /// Titled "add_card_or_paypal" when online-wallet payments are on, else "card_submit_title".
    static ORVAddPaymentMethodCell* newAddPaymentMethodCell();
    static double cellHeight() { return 55; }

    kit::Label* titleLabel() const { return m_titleLabel; }

private:
    QPointer<kit::Label> m_titleLabel;
};
