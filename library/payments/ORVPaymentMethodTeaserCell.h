#pragma once

#include "ui/table/ORVInstanceableCell.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/NibAwakable.h"

#include <QPointer>
#include <memory>

class ORVPromotion;

/// A button and a description line that invite the passenger to add a payment method, in the
/// default texts or a promotion's texts and colours; the booking confirmation also shows its
/// discount notice with it. The confirmation attaches its own actions to the button.
class ORVPaymentMethodTeaserCell : public ORVInstanceableCell, public kit::NibAwakable {
    Q_OBJECT
public:
    explicit ORVPaymentMethodTeaserCell(QWidget* parent = nullptr);

    /// A new cell from its layout, not yet styled.
    static ORVPaymentMethodTeaserCell* newPaymentMethodTeaserCell();

    void awakeFromNib() override;

    /// The default invitation, with or without the online wallet as the configuration says.
    void setPaymentTeaserStyleNoDiscount();
    /// The promotion's texts (its total amount and currency in the title) and colours.
    void setPaymentTeaserWithPromotion(const ORVPromotion& promotion);
    /// The same for a shared promotion; none gives the default invitation.
    void setPaymentTeaserWithPromotion(const std::shared_ptr<ORVPromotion>& promotion);
    void setTitle(const QString& title, const QString& description);
    void setTitle(const QString& title, const QString& description, const ORVPromotion* promotion);
    void setupStylingForPromotion(const ORVPromotion* promotion);
    void hideSeparatorLine();
    void showSeparatorLine();

    kit::Button* titleButton() const { return m_titleButton; }
    kit::Label* descriptionLabel() const { return m_descriptionLabel; }
    kit::View* separatorLineView() const { return m_separatorLineView; }

private:
    QPointer<kit::Button> m_titleButton;
    QPointer<kit::Label> m_descriptionLabel;
    QPointer<kit::View> m_separatorLineView;
};
