#pragma once

#include "ui/table/ORVInstanceableCell.h"
#include "ui/views/ORVPersistantBackgroundImageView.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/NibAwakable.h"

#include <QPointer>

/// The header above the booking confirmation's payment method, titled with the text of
/// "confirm_booking_payment_type" on the brand's dark band; its title follows the method's
/// between the compact and the wide layout.
class ORVColoredPaymentHeaderCell : public ORVInstanceableCell, public kit::NibAwakable {
    Q_OBJECT
public:
    explicit ORVColoredPaymentHeaderCell(QWidget* parent = nullptr);

    static ORVColoredPaymentHeaderCell* newPriceAndPaymentHeaderCell();
    static double cellHeight() { return 33; }

    void awakeFromNib() override;
    void setup();
    void localizeCell() override;
    /// Title inset 16 with the price details hidden, 140 beside them.
    void hidePriceDetails(bool hide);

    kit::Label* paymentTypesTitleLabel() const { return m_paymentTypesTitleLabel; }
    kit::LayoutConstraint* paymentTypesTitleLableLeftMargin() const {
        return m_paymentTypesTitleLableLeftMargin;
    }
    ORVPersistantBackgroundImageView* thinLine() const { return m_thinLine; }

private:
    QPointer<kit::Label> m_paymentTypesTitleLabel;
    QPointer<kit::LayoutConstraint> m_paymentTypesTitleLableLeftMargin;
    QPointer<ORVPersistantBackgroundImageView> m_thinLine;
};
