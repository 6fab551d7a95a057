#include "orders/ORVFeedbackViewController.h"

#include "addresses/DbAddress.h"
#include "booking/DbOrder.h"
#include "core/NSDate_Helper.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVLocalization.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"

#include "kit/foundation/TimeZones.h"
#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

namespace {

QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

/// "Street 12B, City": what the passenger knows the address by.
QString displayText(const DbAddress& address) {
    QString street = address.streetName();
    if (const auto number = address.streetNumber(); number && *number > 0) {
        street += QLatin1Char(' ') + QString::number(*number) + address.streetLetter();
    }
    QStringList parts;
    for (const QString& part : {street.trimmed(), address.city()}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    return parts.join(QStringLiteral(", "));
}

/// The trip's pickup time as display text in its own zone (the brand's when it has none).
QString pickupText(const DbOrder& order) {
    const QString zoneText = order.pickupTimeZoneString();
    const QTimeZone zone =
        zoneText.isEmpty() ? QTimeZone() : kit::TimeZones::timeZoneWithAbbreviation(zoneText);
    return NSDate_Helper::stringForDisplayFromDate(order.pickupTime(), zone, false);
}

} // namespace

ORVFeedbackViewController::ORVFeedbackViewController(std::shared_ptr<DbOrder> order)
    : m_order(std::move(order)) {}

std::shared_ptr<ORVNavigationViewController>
ORVFeedbackViewController::feedbackControllerWrappedInNavigationControllerForOrder(
    const std::shared_ptr<DbOrder>& order) {
    const auto navigation =
        kit::makeShared<ORVNavigationViewController>(kit::makeShared<ORVFeedbackViewController>(order));
    const std::shared_ptr<kit::ApplicationDelegate> application =
        kit::Application::sharedApplication().delegate();
    if (auto* delegate = dynamic_cast<ORVAppDelegate*>(application.get())) {
        navigation->setDelegate(std::shared_ptr<kit::NavigationControllerDelegate>(application, delegate));
    }
    return navigation;
}

void ORVFeedbackViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    setScreenName(ScreenName);
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({kit::Outlet(QStringLiteral("sectionOneHeaderLabel"), m_sectionOneHeaderLabel),
                             kit::Outlet(QStringLiteral("dateLabel"), m_dateLabel),
                             kit::Outlet(QStringLiteral("streetLabel"), m_streetLabel)});
    }
    setLeftNavigationItemToDismiss();
    localizeView();
}

void ORVFeedbackViewController::localizeView() {
    setTitle(text("feedback_screen_title"));
    if (m_sectionOneHeaderLabel) {
        m_sectionOneHeaderLabel->setText(text("feedback_section_header"));
    }
    if (!m_order) {
        return;
    }
    if (m_dateLabel) {
        m_dateLabel->setText(NSString_OrvantaLibrary::stringByFillingPlaceholder(text("feedback_did_travel"),
                                                                                 pickupText(*m_order))
                                 .toUpper());
    }
    if (m_streetLabel) {
        const auto destination = m_order->toAddress();
        m_streetLabel->setText(destination ? displayText(*destination) : QString());
    }
}
