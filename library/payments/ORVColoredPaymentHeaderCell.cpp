#include "payments/ORVColoredPaymentHeaderCell.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVLocalization.h"
#include "core/OrvantaLibraryDelegate.h"

#include <QHBoxLayout>

ORVColoredPaymentHeaderCell::ORVColoredPaymentHeaderCell(QWidget* parent) : kit::TableViewCell(parent) {
    setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryIconColorDark));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kInsetBesidePrice, 0, kInsetFullWidth, 0);
    m_titleLabel = new kit::Label(this);
    QFont font = m_titleLabel->font();
    font.setPixelSize(12);
    m_titleLabel->setFont(font);
    m_titleLabel->setTextColor(QColor(255, 255, 255, 178));
    row->addWidget(m_titleLabel);
    resize(320, static_cast<int>(cellHeight()));
}

ORVColoredPaymentHeaderCell* ORVColoredPaymentHeaderCell::newPriceAndPaymentHeaderCell() {
    auto* cell = new ORVColoredPaymentHeaderCell();
    cell->m_titleLabel->setText(ORVLocalization::sharedLocalization().getStringForKey(
        QStringLiteral("confirm_booking_payment_type")));
    return cell;
}

void ORVColoredPaymentHeaderCell::hidePriceDetails(bool hide) {
    if (QLayout* row = layout()) {
        row->setContentsMargins(hide ? kInsetFullWidth : kInsetBesidePrice, 0, kInsetFullWidth, 0);
    }
}
