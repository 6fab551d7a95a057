/*
 * Styles a teaser cell loaded from its layout. awakeFromNib finds the title button, the
 * description label and the separator by name. One of the teaser setters then takes the texts from
 * ORVTexts and passes the promotion, or none, to setupStylingForPromotion, which takes every
 * colour from ORVPromotionHelper. Any outlet may be missing, and each step that touches one checks
 * it first, so a layout without a part still styles the rest.
 */
#include "payments/ORVPaymentMethodTeaserCell.h"

#include "booking/ORVPromotion.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVTexts.h"
#include "payments/ORVCellOutlet.h"
#include "payments/ORVPromotionHelper.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QSet>

namespace {

// The layout name that awakeFromNib looks the outlets up under.
const QString kLayoutName = QStringLiteral("ORVPaymentMethodTeaserCell");
constexpr qreal kClearButtonBorderWidth = 2;

using ORVTexts::text;

/// The crown currencies are written "kr" in the teaser.
QString teaserCurrency(const QString& currency) {
    // The check ignores case, so "SEK" and "NOK" both become "kr"; any other currency, such as
    // "EUR", comes back as given, in its own case.
    static const QSet<QString> crowns = {QStringLiteral("sek"), QStringLiteral("nok"), QStringLiteral("kr")};
    return crowns.contains(currency.toLower()) ? QStringLiteral("kr") : currency;
}

} // namespace

ORVPaymentMethodTeaserCell::ORVPaymentMethodTeaserCell(QWidget* parent) : ORVInstanceableCell(parent) {}

ORVPaymentMethodTeaserCell* ORVPaymentMethodTeaserCell::newPaymentMethodTeaserCell() {
    return newCellFromNib<ORVPaymentMethodTeaserCell>();
}

void ORVPaymentMethodTeaserCell::awakeFromNib() {
    using ORVCellOutlet::find;
    m_titleButton = find<kit::Button>(*this, kLayoutName, QStringLiteral("titleButton"));
    m_descriptionLabel = find<kit::Label>(*this, kLayoutName, QStringLiteral("descriptionLabel"));
    m_separatorLineView = find<kit::View>(*this, kLayoutName, QStringLiteral("separatorLineView"));
    contentView()->hide();
    // Touching the row shows no selection.
    setSelectionStyle(SelectionStyle::None);
}

void ORVPaymentMethodTeaserCell::setPaymentTeaserStyleNoDiscount() {
    // The body key follows the current client configuration on each call; the title key is the
    // same either way.
    const bool withWallet = ORVClientConfigManager::sharedManager().payPalPaymentsEnabled();
    setTitle(text(QStringLiteral("card_and_paypal_teaser_title")),
             text(withWallet ? QStringLiteral("card_and_paypal_teaser_body")
                             : QStringLiteral("payment_teaser_body_no_paypal")));
}

void ORVPaymentMethodTeaserCell::setPaymentTeaserWithPromotion(const ORVPromotion& promotion) {
    const QString id = promotion.promotionId();
    // Both text keys end in the promotion's id: an id "x" reads teaser_button_description_x and
    // teaser_description_x.
    const QString titleKey = QStringLiteral("teaser_button_description_") + id;
    const QString descriptionKey = QStringLiteral("teaser_description_") + id;
    // The first placeholder gets the total amount as a number, the second the teaser currency.
    const QString title = NSString_OrvantaLibrary::stringByFillingPlaceholders(
        text(titleKey), {QString::number(promotion.totalAmount()), teaserCurrency(promotion.currency())});
    setTitle(title, text(descriptionKey), &promotion);
}

void ORVPaymentMethodTeaserCell::setPaymentTeaserWithPromotion(
    const std::shared_ptr<ORVPromotion>& promotion) {
    if (promotion) {
        setPaymentTeaserWithPromotion(*promotion);
    } else {
        setPaymentTeaserStyleNoDiscount();
    }
}

void ORVPaymentMethodTeaserCell::setTitle(const QString& title, const QString& description) {
    // With no promotion, the helpers give their default colours.
    setTitle(title, description, nullptr);
}

void ORVPaymentMethodTeaserCell::setTitle(const QString& title, const QString& description,
                                          const ORVPromotion* promotion) {
    if (m_titleButton) {
        m_titleButton->setTitle(title, kit::Control::Normal);
    }
    if (m_descriptionLabel) {
        m_descriptionLabel->setText(description);
    }
    setupStylingForPromotion(promotion);
}

void ORVPaymentMethodTeaserCell::setupStylingForPromotion(const ORVPromotion* promotion) {
    setBackgroundColor(ORVPromotionHelper::teaserBackgroundColorForPromotion(promotion));
    if (m_descriptionLabel) {
        m_descriptionLabel->setTextColor(ORVPromotionHelper::teaserTextColorForPromotion(promotion));
        m_descriptionLabel->setLineBreakMode(kit::TextStyle::LineBreakMode::WordWrap);
    }
    kit::Button* button = m_titleButton;
    if (!button) {
        return;
    }
    button->setTitleColor(ORVPromotionHelper::teaserButtonTextColorForPromotion(promotion),
                          kit::Control::Normal);
    button->setTitleNumberOfLines(0);
    const QColor buttonBackground = ORVPromotionHelper::teaserButtonBackgroundColorForPromotion(promotion);
    button->setBackgroundColor(buttonBackground);
    // Half the current height gives round ends, so the button must have its final height before
    // this runs.
    button->setCornerRadius(button->height() / 2.0);
    button->setClipsToBounds(true);
    button->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize,
                                       button->font().pixelSize() > 0 ? button->font().pixelSize() : 15));
    // A see-through button gets a 2-point, half-white outline so that its shape still shows.
    if (buttonBackground == QColor(Qt::transparent)) {
        button->setBorderColor(QColor::fromRgbF(1, 1, 1, 0.5f));
        button->setBorderWidth(kClearButtonBorderWidth);
    } else {
        button->setBorderWidth(0);
    }
}

void ORVPaymentMethodTeaserCell::hideSeparatorLine() {
    if (m_separatorLineView) {
        m_separatorLineView->hide();
    }
}

void ORVPaymentMethodTeaserCell::showSeparatorLine() {
    if (m_separatorLineView) {
        m_separatorLineView->show();
    }
}
