#pragma once

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableViewCell.h"

#include <QPointer>
#include <memory>

class ORVPaymentType;

/// A payment method row of the confirmation screen's payment area. This first form is built in
/// code: the method's picture, title and detail, a notice button for a method with a warning or
/// error (it posts "touchedPaymentExpireButton" with the method's id), a discount label and an
/// expand arrow; beside the price view or across the whole width.
class ORVColoredPaymentMethodCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static inline const QString TouchedPaymentExpireButtonNotification =
        QStringLiteral("touchedPaymentExpireButton");
    static constexpr int kInsetBesidePrice = 140;
    static constexpr int kInsetFullWidth = 16;

    explicit ORVColoredPaymentMethodCell(QWidget* parent = nullptr);

    static ORVColoredPaymentMethodCell*
    newPriceAndPaymentMethodCellForPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType,
                                               bool hidePriceDetails, bool discountEnabled);
    static double cellHeight() { return 55; }

    void hidePriceDetails(bool hide);
    void hideExpandImageView(bool hide);

    std::shared_ptr<ORVPaymentType> paymentType() const { return m_paymentType; }
    kit::Button* paymentErrorButton() const { return m_paymentErrorButton; }
    kit::Label* discountLabel() const { return m_discountLabel; }
    kit::Label* titleLabel() const { return m_titleLabel; }
    kit::Label* detailLabel() const { return m_detailLabel; }
    kit::ImageView* expandImageView() const { return m_expandImageView; }

private:
    void fill(const std::shared_ptr<ORVPaymentType>& paymentType, bool discountEnabled);
    bool hasNotice() const;

    std::shared_ptr<ORVPaymentType> m_paymentType;
    bool m_discountEnabled = false;
    bool m_priceDetailsHidden = false;
    bool m_expandHidden = false;
    QPointer<kit::ImageView> m_iconImageView;
    QPointer<kit::Label> m_titleLabel;
    QPointer<kit::Label> m_detailLabel;
    QPointer<kit::Button> m_paymentErrorButton;
    QPointer<kit::Label> m_discountLabel;
    QPointer<kit::ImageView> m_expandImageView;
};
