#pragma once

#include "payments/ORVPaymentMethodCell.h"

#include "kit/ui/controls/Label.h"

/// The row of the passenger's default method: the default label at the right edge, unless a
/// notice button takes that place.
class ORVDefaultPaymentMethodCell : public ORVPaymentMethodCell {
    Q_OBJECT
public:
    ORVDefaultPaymentMethodCell(Style style, const QString& reuseIdentifier, ORVTableView* tableView);
    ORVDefaultPaymentMethodCell(Style style, const QString& reuseIdentifier);

    void layoutSubviews() override;

    kit::Label* defaultPaymentMethodLabel() const { return m_defaultPaymentMethodLabel; }

private:
    QPointer<kit::Label> m_defaultPaymentMethodLabel;
};
