/*
 * Shows the signed-in passenger's discount level: its name, and the description sent by the
 * service, on a page whose outlets come from a loaded layout. The page is built through the static
 * wrapper, which sets the loyalty screen as a weak delegate and puts the page at the root of a new
 * navigation controller. Its one button hands control back to that delegate's code entry, or
 * simply closes the page once the delegate is gone.
 */
#include "payments/ORVLoyaltyCardInformationViewController.h"

#include "core/ORVDiscountInformation.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "payments/ORVLoyaltyCardViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/modal/ORVDialogButtons.h"

#include "kit/ui/SharedObject.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

#include <cmath>

namespace {

using ORVTexts::text;

} // namespace

std::shared_ptr<ORVNavigationViewController>
ORVLoyaltyCardInformationViewController::viewControllerWrappedInNavigationControllerWithDelegate(
    const std::weak_ptr<ORVLoyaltyCardViewController>& delegate) {
    // The delegate is set before the page is shown; the button reads it again on each touch, so a
    // delegate freed meanwhile only closes the page.
    auto page = viewController<ORVLoyaltyCardInformationViewController>();
    page->setDelegate(delegate);
    return kit::makeShared<ORVNavigationViewController>(page);
}

void ORVLoyaltyCardInformationViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    setScreenName(QStringLiteral("Tessercard: Information"));
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"redeemCodeButton", m_redeemCodeButton},
                             {"backgroundView", m_backgroundView},
                             {"discountHeaderLabel", m_discountHeaderLabel},
                             {"discountBodyLabel", m_discountBodyLabel},
                             {"discountLevelLabel", m_discountLevelLabel}});
    }
    localizeView();
    // With no user, or a user without a discount, the level and body labels are set to empty text
    // rather than left untouched.
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    const auto discount = user ? user->discountInformation() : nullptr;
    if (m_discountHeaderLabel) {
        m_discountHeaderLabel->setText(text("your_discount_code"));
    }
    if (m_discountLevelLabel) {
        m_discountLevelLabel->setText(discount ? discount->name() : QString());
    }
    if (m_discountBodyLabel) {
        // Only the service's written line breaks become real ones; the rest is plain text.
        QString description = discount ? discount->description() : QString();
        m_discountBodyLabel->setText(description.replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    }
    setLeftNavigationItemToDismiss();
    ORVDialogButtons::onTouch(m_redeemCodeButton, this,
                              [this](QObject* sender) { redeemDiscountAction(sender); });
}

void ORVLoyaltyCardInformationViewController::localizeView() {
    if (!m_redeemCodeButton) {
        return;
    }
    m_redeemCodeButton->setTitle(text("enter_new_code"), kit::Control::Normal);
    // The page's layout centres the button under the panel.
    const int width = static_cast<int>(std::trunc(m_redeemCodeButton->sizeHint().width() + kButtonPadding));
    m_redeemCodeButton->setFixedSize(width, kButtonHeight);
}

void ORVLoyaltyCardInformationViewController::redeemDiscountAction(QObject* sender) {
    // The loyalty screen's openCodeInput dismisses this page itself before it asks for a code.
    if (const auto owner = m_delegate.lock()) {
        owner->openCodeInput(sender);
        return;
    }
    dismissViewController(true);
}
