#include "payments/ORVAddPaymentMethodCell.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/OrvantaLibraryDelegate.h"

#include <QHBoxLayout>

ORVAddPaymentMethodCell::ORVAddPaymentMethodCell(QWidget* parent) : kit::TableViewCell(parent) {
    setBackgroundColor(Qt::white);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    m_titleLabel = new kit::Label(this);
    QFont font = m_titleLabel->font();
    font.setPixelSize(15);
    font.setBold(true);
    m_titleLabel->setFont(font);
    m_titleLabel->setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryButtonColor));
    row->addWidget(m_titleLabel);
    resize(320, static_cast<int>(cellHeight()));
}

ORVAddPaymentMethodCell* ORVAddPaymentMethodCell::newAddPaymentMethodCell() {
    auto* cell = new ORVAddPaymentMethodCell();
    cell->m_titleLabel->setText(ORVLocalization::sharedLocalization().getStringForKey(
        ORVClientConfigManager::sharedManager().payPalPaymentsEnabled()
            ? QStringLiteral("add_card_or_paypal")
            : QStringLiteral("card_submit_title")));
    return cell;
}
