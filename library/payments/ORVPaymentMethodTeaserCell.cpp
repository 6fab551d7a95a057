#include "payments/ORVPaymentMethodTeaserCell.h"

#include "artwork/icons/ORVBrandColor.h"
#include "booking/ORVPromotion.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/OrvantaLibraryDelegate.h"

#include <QVBoxLayout>

namespace {

QString text(const QString& key) {
    return ORVLocalization::sharedLocalization().getStringForKey(key);
}

} // namespace

ORVPaymentMethodTeaserCell::ORVPaymentMethodTeaserCell(QWidget* parent) : kit::TableViewCell(parent) {
    setBackgroundColor(Qt::white);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    m_titleButton = new kit::Button(this);
    QFont font = m_titleButton->font();
    font.setPixelSize(16);
    font.setBold(true);
    m_titleButton->setFont(font);
    m_titleButton->setTitleColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryButtonColor),
                                 kit::Control::Normal);
    m_titleButton->setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::Left);
    m_titleButton->setMinimumHeight(24);
    column->addWidget(m_titleButton);
    m_descriptionLabel = new kit::Label(this);
    QFont detail = m_descriptionLabel->font();
    detail.setPixelSize(13);
    m_descriptionLabel->setFont(detail);
    m_descriptionLabel->setNumberOfLines(0);
    m_descriptionLabel->setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight));
    column->addWidget(m_descriptionLabel);
    m_separatorLine = new kit::View(this);
    m_separatorLine->setBackgroundColor(QColor(0xDD, 0xDD, 0xDD));
    m_separatorLine->setGeometry(0, 0, 2000, 1);
    resize(320, 76);
}

ORVPaymentMethodTeaserCell* ORVPaymentMethodTeaserCell::newPaymentMethodTeaserCell() {
    return new ORVPaymentMethodTeaserCell();
}

void ORVPaymentMethodTeaserCell::setPaymentTeaserWithPromotion(
    const std::shared_ptr<ORVPromotion>& promotion) {
    if (!promotion) {
        setPaymentTeaserStyleNoDiscount();
        return;
    }
    const QString suffix = QStringLiteral("_") + promotion->promotionId();
    setTitle(text(QStringLiteral("teaser_button_description") + suffix),
             text(QStringLiteral("teaser_description") + suffix));
}

void ORVPaymentMethodTeaserCell::setPaymentTeaserStyleNoDiscount() {
    const bool wallet = ORVClientConfigManager::sharedManager().payPalPaymentsEnabled();
    setTitle(text(QStringLiteral("card_and_paypal_teaser_title")),
             text(wallet ? QStringLiteral("card_and_paypal_teaser_body")
                         : QStringLiteral("payment_teaser_body_no_paypal")));
}

void ORVPaymentMethodTeaserCell::setTitle(const QString& title, const QString& description) {
    m_titleButton->setTitle(title, kit::Control::Normal);
    m_descriptionLabel->setText(description);
    if (QLayout* column = layout()) {
        column->activate();
        resize(width(), std::max(76, column->totalHeightForWidth(std::max(width(), 320))));
    }
}

void ORVPaymentMethodTeaserCell::hideSeparatorLine() {
    m_separatorLine->hide();
}

void ORVPaymentMethodTeaserCell::showSeparatorLine() {
    m_separatorLine->show();
}
