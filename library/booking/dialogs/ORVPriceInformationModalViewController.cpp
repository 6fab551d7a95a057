/*
 * Fills the price breakdown dialog. viewDidLoad binds the labels, sets their titles through
 * localizeView, and then writes each amount through ORVLocalization in the stored currency. A
 * discount or fee of exactly 0 has its title and value labels removed. The close button only
 * dismisses.
 */
#include "booking/dialogs/ORVPriceInformationModalViewController.h"

#include "core/ORVLocalization.h"
#include "core/ORVTexts.h"
#include "ui/extensions/UIView_OrvantaLibrary.h"
#include "ui/modal/ORVDialogButtons.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

namespace {

using ORVTexts::text;

} // namespace

std::shared_ptr<ORVPriceInformationModalViewController>
ORVPriceInformationModalViewController::newPriceInformationModalViewControllerWithBasePrice(
    double basePrice, double totalPrice, double discount, double fee, const QString& currency,
    const std::optional<QString>& discountName) {
    return kit::makeShared<ORVPriceInformationModalViewController>(basePrice, totalPrice, discount, fee,
                                                                   currency, discountName);
}

ORVPriceInformationModalViewController::ORVPriceInformationModalViewController(
    double basePrice, double totalPrice, double discount, double fee, const QString& currency,
    const std::optional<QString>& discountName)
    : m_basePrice(basePrice), m_totalPrice(totalPrice), m_discount(discount), m_fee(fee),
      m_currency(currency), m_discountName(discountName) {}

void ORVPriceInformationModalViewController::viewDidLoad() {
    ORVModalViewController::viewDidLoad();
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"titleLabel", m_titleLabel},
                             {"baseTitleLabel", m_baseTitleLabel},
                             {"baseLabel", m_baseLabel},
                             {"discountTitleLabel", m_discountTitleLabel},
                             {"discountLabel", m_discountLabel},
                             {"feeTitleLabel", m_feeTitleLabel},
                             {"feeLabel", m_feeLabel},
                             {"totalTitleLabel", m_totalTitleLabel},
                             {"totalLabel", m_totalLabel},
                             {"closeButton", m_closeButton}});
    }
    // The titles are set before the zero rows are removed, so localizeView writes to every bound
    // title label, including the ones about to go.
    localizeView();

    // Every amount goes through the same formatter with the one stored currency.
    const auto price = [this](double amount) {
        return ORVLocalization::priceStringForPrice(amount, m_currency);
    };
    if (m_baseLabel) {
        m_baseLabel->setText(price(m_basePrice));
    }
    if (m_totalLabel) {
        m_totalLabel->setText(price(m_totalPrice));
    }
    // An exact comparison: 0.0 removes the discount row, while any nonzero value, even 0.001,
    // keeps it and shows it formatted.
    if (m_discount == 0) {
        UIView_OrvantaLibrary::removeFromSuperview(m_discountTitleLabel);
        UIView_OrvantaLibrary::removeFromSuperview(m_discountLabel);
    } else if (m_discountLabel) {
        // The discount is formatted as passed, with no sign added, so a discount of 5 reads the
        // same as a price of 5.
        m_discountLabel->setText(price(m_discount));
    }
    if (m_fee == 0) {
        UIView_OrvantaLibrary::removeFromSuperview(m_feeTitleLabel);
        UIView_OrvantaLibrary::removeFromSuperview(m_feeLabel);
    } else if (m_feeLabel) {
        m_feeLabel->setText(price(m_fee));
    }
    ORVDialogButtons::onTouch(m_closeButton, this, [this](QObject* sender) { didTouchCloseButton(sender); });
}

void ORVPriceInformationModalViewController::localizeView() {
    // The label and text-key pairs are set in one loop. A label the layout lacks is skipped.
    const std::pair<QPointer<kit::Label>, const char*> titles[] = {{m_titleLabel, "price_information"},
                                                                   {m_baseTitleLabel, "trip"},
                                                                   {m_discountTitleLabel, "discount"},
                                                                   {m_feeTitleLabel, "fee"},
                                                                   {m_totalTitleLabel, "total_price"}};
    for (const auto& [label, key] : titles) {
        if (label) {
            label->setText(text(key));
        }
    }
    // Runs after the loop so the discount name overwrites the "total_price" title. Without a name,
    // that title stays.
    if (m_discountName && m_totalTitleLabel) {
        m_totalTitleLabel->setText(*m_discountName);
    }
    if (m_closeButton) {
        m_closeButton->setTitle(text("close"), kit::Control::Normal);
    }
}

void ORVPriceInformationModalViewController::didTouchCloseButton(QObject*) {
    // Dismisses with animation and reports nothing; the dialog only displays.
    dismissViewController(true);
}
