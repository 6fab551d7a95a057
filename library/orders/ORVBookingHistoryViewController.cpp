#include "orders/ORVBookingHistoryViewController.h"

#include "core/ORVLocalization.h"

std::shared_ptr<ORVBookingHistoryViewController> ORVBookingHistoryViewController::viewController() {
    return ORVBaseViewController::viewController<ORVBookingHistoryViewController>();
}

void ORVBookingHistoryViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    localizeView();
}

void ORVBookingHistoryViewController::localizeView() {
    setTitle(ORVLocalization::sharedLocalization().getStringForKey(QStringLiteral("menu_history")));
}
