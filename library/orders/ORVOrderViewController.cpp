#include "orders/ORVOrderViewController.h"

#include "booking/DbOrder.h"
#include "orders/DbOrder_OrvantaLibrary.h"
#include "shell/ORVNavigationViewController.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

ORVOrderViewController::ORVOrderViewController(const std::shared_ptr<DbOrder>& order, bool shouldAskToRateApp,
                                               bool shouldShowBookingAnimation, int orderViewClosingStyle)
    : m_order(order), m_shouldAskToRateApp(shouldAskToRateApp),
      m_shouldShowBookingAnimation(shouldShowBookingAnimation),
      m_orderViewClosingStyle(orderViewClosingStyle) {}

ORVOrderViewController::~ORVOrderViewController() = default;

std::shared_ptr<ORVNavigationViewController>
ORVOrderViewController::orderViewControllerWrappedInNavigationControllerForOrder(
    const std::shared_ptr<DbOrder>& order, bool shouldAskToRateApp, bool shouldShowBookingAnimation,
    int orderViewClosingStyle) {
    return kit::makeShared<ORVNavigationViewController>(kit::makeShared<ORVOrderViewController>(
        order, shouldAskToRateApp, shouldShowBookingAnimation, orderViewClosingStyle));
}

void ORVOrderViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({kit::Outlet(QStringLiteral("statusTitleLabel"), m_statusTitleLabel)});
    }
    if (m_orderViewClosingStyle == ClosingStyleDismiss) {
        setLeftNavigationItemToDismiss();
    } else {
        setLeftNavigationItemToBack();
    }
    localizeView();
}

void ORVOrderViewController::localizeView() {
    if (m_statusTitleLabel && m_order) {
        m_statusTitleLabel->setText(DbOrder_OrvantaLibrary::statusDescription(*m_order));
    }
}

void ORVOrderViewController::closeButtonTouched(QObject*) {
    const auto navigation = navigationController();
    switch (m_orderViewClosingStyle) {
    case ClosingStylePop:
        if (navigation) {
            navigation->popViewControllerAnimated(true);
        }
        break;
    case ClosingStylePopToRoot:
        if (navigation) {
            navigation->popToRootViewControllerAnimated(true);
        }
        break;
    default:
        dismissViewController(true);
        break;
    }
}
