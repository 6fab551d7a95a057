#include "payments/ORVLoyaltyCardViewController.h"

#include "core/ORVAppUtil.h"
#include "core/ORVDiscountInformation.h"
#include "core/ORVLocalization.h"
#include "core/ORVTextKeys.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"

#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

namespace {

const QString kScreenName = QStringLiteral("Tessercard");

QString text(const QString& key) {
    return ORVLocalization::sharedLocalization().getStringForKey(key);
}

std::shared_ptr<ORVDiscountInformation> currentDiscount() {
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    return user ? user->discountInformation() : nullptr;
}

/// The service writes line breaks in descriptions as a backslash and an "n".
QString withLineBreaks(QString description) {
    return description.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

} // namespace

std::shared_ptr<ORVNavigationViewController>
ORVLoyaltyCardViewController::viewControllerWrappedInNavigationController() {
    const auto navigation =
        kit::makeShared<ORVNavigationViewController>(viewController<ORVLoyaltyCardViewController>());
    navigation->setDelegate(
        std::dynamic_pointer_cast<ORVAppDelegate>(kit::Application::sharedApplication().delegate()));
    return navigation;
}

void ORVLoyaltyCardViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    setScreenName(kScreenName);
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{QStringLiteral("noDiscountView"), m_noDiscountView},
                             {QStringLiteral("activeDiscountView"), m_activeDiscountView},
                             {QStringLiteral("backgroundView"), m_backgroundView},
                             {QStringLiteral("headerLabel"), m_headerLabel},
                             {QStringLiteral("bodyLabel"), m_bodyLabel},
                             {QStringLiteral("discountHeaderLabel"), m_discountHeaderLabel},
                             {QStringLiteral("discountBodyLabel"), m_discountBodyLabel},
                             {QStringLiteral("discountLevelLabel"), m_discountLevelLabel}});
    }
    displayDiscountCard();
    localizeView();
}

void ORVLoyaltyCardViewController::viewWillAppear(bool animated) {
    ORVBackgroundViewController::viewWillAppear(animated);
    displayDiscountCard();
}

void ORVLoyaltyCardViewController::localizeView() {
    setTitle(text(ORVAppUtil::isBrisvaneApp() ? ORVTextKeys::MenuContract : ORVTextKeys::MenuCampaign));
    setLeftNavigationItemToDismiss();
    if (m_headerLabel) {
        m_headerLabel->setText(text(QStringLiteral("bv_card_header")));
    }
    if (m_bodyLabel) {
        m_bodyLabel->setText(text(QStringLiteral("bv_card_body")));
    }
    if (m_discountHeaderLabel) {
        m_discountHeaderLabel->setText(text(QStringLiteral("your_discount_code")));
    }
}

void ORVLoyaltyCardViewController::displayDiscountCard() {
    const std::shared_ptr<ORVDiscountInformation> discount = currentDiscount();
    if (m_noDiscountView) {
        m_noDiscountView->setHidden(discount != nullptr);
    }
    if (m_activeDiscountView) {
        m_activeDiscountView->setHidden(discount == nullptr);
    }
    if (!discount) {
        return;
    }
    if (m_discountLevelLabel) {
        m_discountLevelLabel->setText(discount->name());
    }
    if (m_discountBodyLabel) {
        m_discountBodyLabel->setText(withLineBreaks(discount->description()));
    }
}
