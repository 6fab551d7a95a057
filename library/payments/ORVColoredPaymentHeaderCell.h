#pragma once

#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableViewCell.h"

#include <QPointer>

/// The header row above the chosen payment method of the confirmation screen. This first form
/// is built in code: its title starts beside the price view, or at the edge while the price
/// details are hidden.
class ORVColoredPaymentHeaderCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kInsetBesidePrice = 140;
    static constexpr int kInsetFullWidth = 16;

    explicit ORVColoredPaymentHeaderCell(QWidget* parent = nullptr);

    static ORVColoredPaymentHeaderCell* newPriceAndPaymentHeaderCell();
    static double cellHeight() { return 33; }

    void hidePriceDetails(bool hide);
    kit::Label* titleLabel() const { return m_titleLabel; }

private:
    QPointer<kit::Label> m_titleLabel;
};
