#include "booking/ORVBookingViewController.h"

#include "core/ORVLocalization.h"

#include "kit/ui/NavigationController.h"

namespace {
const QString kScreenName = QStringLiteral("Booking");
const QString kTitleKey = QStringLiteral("menu_booking");
} // namespace

ORVBookingViewController::ORVBookingViewController() = default;
ORVBookingViewController::~ORVBookingViewController() = default;

std::shared_ptr<ORVBookingViewController> ORVBookingViewController::viewController() {
    return ORVBaseViewController::viewController<ORVBookingViewController>();
}

void ORVBookingViewController::viewDidLoad() {
    ORVViewControllerWithBurgerMenu::viewDidLoad();
    setScreenName(kScreenName);
    localizeView();
}

void ORVBookingViewController::localizeView() {
    setTitle(ORVLocalization::sharedLocalization().getStringForKey(kTitleKey));
}

void ORVBookingViewController::presentOrderWithOrderNumber(const QVariant& orderId) {
    m_presentedOrderNumber = orderId;
}

void ORVBookingViewController::addressPickerDidPickAddresses(QObject* picker,
                                                             const std::shared_ptr<ORVAddress>& from,
                                                             const std::shared_ptr<ORVAddress>& to,
                                                             const std::shared_ptr<ORVAddress>& via) {
    (void)picker;
    m_from = from;
    m_to = to;
    m_via = via;
    if (const auto navigation = navigationController()) {
        navigation->popToViewController(shared_from_this(), false);
    }
}
