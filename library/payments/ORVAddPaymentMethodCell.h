#pragma once

#include "ui/table/ORVInstanceableCell.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/NibAwakable.h"

#include <QPointer>

/// The booking confirmation's row that starts adding a card (or an online-wallet account where
/// the configuration enables it), on the brand's dark band.
class ORVAddPaymentMethodCell : public ORVInstanceableCell, public kit::NibAwakable {
    Q_OBJECT
public:
    explicit ORVAddPaymentMethodCell(QWidget* parent = nullptr);

    static ORVAddPaymentMethodCell* newAddPaymentMethodCell();

    void awakeFromNib() override;
    void setup();

    kit::ImageView* imageView() const { return m_imageView; }
    kit::Label* titleLabel() const { return m_titleLabel; }

private:
    QPointer<kit::ImageView> m_imageView;
    QPointer<kit::Label> m_titleLabel;
};
