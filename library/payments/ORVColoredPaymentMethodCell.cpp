#include "payments/ORVColoredPaymentMethodCell.h"

#include "artwork/icons/ORVArrow.h"
#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVLocalization.h"
#include "core/ORVPaymentType.h"
#include "core/OrvantaLibraryDelegate.h"

#include "kit/foundation/NotificationCenter.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

void setPixelSize(QWidget* widget, int size, bool bold = false) {
    QFont font = widget->font();
    font.setPixelSize(size);
    font.setBold(bold);
    widget->setFont(font);
}

} // namespace

ORVColoredPaymentMethodCell::ORVColoredPaymentMethodCell(QWidget* parent) : kit::TableViewCell(parent) {
    setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryIconColorDark));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kInsetBesidePrice, 0, kInsetFullWidth, 0);
    row->setSpacing(10);
    m_iconImageView = new kit::ImageView(this);
    m_iconImageView->setFixedSize(35, 20);
    row->addWidget(m_iconImageView);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    m_titleLabel = new kit::Label(this);
    setPixelSize(m_titleLabel, 15, true);
    m_titleLabel->setTextColor(Qt::white);
    m_detailLabel = new kit::Label(this);
    setPixelSize(m_detailLabel, 12);
    m_detailLabel->setTextColor(QColor(255, 255, 255, 190));
    texts->addStretch();
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_detailLabel);
    texts->addStretch();
    row->addLayout(texts, 1);
    m_discountLabel = new kit::Label(this);
    setPixelSize(m_discountLabel, 11, true);
    m_discountLabel->setTextColor(Qt::white);
    row->addWidget(m_discountLabel);
    m_paymentErrorButton = new kit::Button(this);
    setPixelSize(m_paymentErrorButton, 11, true);
    row->addWidget(m_paymentErrorButton);
    m_expandImageView = new kit::ImageView(this);
    m_expandImageView->setFixedSize(12, 12);
    const QImage arrow = ORVArrow::imageWithMaxSize(QSizeF(12, 12), QStringLiteral("up"), Qt::white);
    m_expandImageView->setImage(kit::Image(arrow, arrow.devicePixelRatio()));
    row->addWidget(m_expandImageView);
    resize(320, static_cast<int>(cellHeight()));
    connect(m_paymentErrorButton, &kit::Button::touchUpInside, this, [this] {
        if (m_paymentType) {
            kit::NotificationCenter::defaultCenter().postNotification(
                TouchedPaymentExpireButtonNotification, QVariant::fromValue(m_paymentType->paymentIdValue()));
        }
    });
}

ORVColoredPaymentMethodCell* ORVColoredPaymentMethodCell::newPriceAndPaymentMethodCellForPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType, bool hidePriceDetails, bool discountEnabled) {
    auto* cell = new ORVColoredPaymentMethodCell();
    cell->fill(paymentType, discountEnabled);
    cell->hidePriceDetails(hidePriceDetails);
    return cell;
}

bool ORVColoredPaymentMethodCell::hasNotice() const {
    return m_paymentType && (m_paymentType->hasPaymentTypeNotificationError() ||
                             m_paymentType->hasPaymentTypeNotificationWarning());
}

void ORVColoredPaymentMethodCell::fill(const std::shared_ptr<ORVPaymentType>& paymentType,
                                       bool discountEnabled) {
    m_paymentType = paymentType;
    m_discountEnabled = discountEnabled;
    m_titleLabel->setText(paymentType ? paymentType->displayTitle() : text("payment_type_pay_in_car"));
    const QString detail = paymentType ? paymentType->displayDetail() : QString();
    m_detailLabel->setText(detail);
    m_detailLabel->setHidden(detail.isEmpty());
    if (paymentType) {
        const QImage picture = paymentType->smallImageForBrightBackground();
        m_iconImageView->setImage(kit::Image(picture, picture.isNull() ? 1 : picture.devicePixelRatio()));
    }
    m_discountLabel->setText(text("discount").toUpper());
    if (hasNotice()) {
        const bool error = paymentType->hasPaymentTypeNotificationError();
        m_paymentErrorButton->setTitle(QStringLiteral("!"), kit::Control::Normal);
        m_paymentErrorButton->setTitleColor(error ? QColor(0xFF, 0x6B, 0x6B) : QColor(0xFF, 0xB4, 0x35),
                                            kit::Control::Normal);
    }
}

void ORVColoredPaymentMethodCell::hidePriceDetails(bool hide) {
    m_priceDetailsHidden = hide;
    if (QLayout* row = layout()) {
        row->setContentsMargins(hide ? kInsetFullWidth : kInsetBesidePrice, 0, kInsetFullWidth, 0);
    }
    m_paymentErrorButton->setVisible(hasNotice());
    m_discountLabel->setVisible(hide && m_discountEnabled);
    m_expandImageView->setVisible(!hide && !hasNotice() && !m_expandHidden);
}

void ORVColoredPaymentMethodCell::hideExpandImageView(bool hide) {
    m_expandHidden = hide;
    m_expandImageView->setVisible(!hide && !m_priceDetailsHidden && !hasNotice());
}
