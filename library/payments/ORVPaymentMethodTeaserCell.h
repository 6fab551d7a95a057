#pragma once

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/table/TableViewCell.h"

#include <QPointer>
#include <memory>

class ORVPromotion;

/// An invitation row: a button title and a description, for adding a card or for a discount
/// the passenger could have. First form, built in code.
class ORVPaymentMethodTeaserCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit ORVPaymentMethodTeaserCell(QWidget* parent = nullptr);

    static ORVPaymentMethodTeaserCell* newPaymentMethodTeaserCell();

    /// The promotion's texts: "teaser_button_description_" and "teaser_description_" with its id.
    void setPaymentTeaserWithPromotion(const std::shared_ptr<ORVPromotion>& promotion);
    void setPaymentTeaserStyleNoDiscount();
    void setTitle(const QString& title, const QString& description);
    void hideSeparatorLine();
    void showSeparatorLine();

    kit::Button* titleButton() const { return m_titleButton; }
    kit::Label* descriptionLabel() const { return m_descriptionLabel; }
    kit::View* separatorLine() const { return m_separatorLine; }

private:
    QPointer<kit::Button> m_titleButton;
    QPointer<kit::Label> m_descriptionLabel;
    QPointer<kit::View> m_separatorLine;
};
