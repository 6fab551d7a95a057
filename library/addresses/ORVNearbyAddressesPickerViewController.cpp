/*
 * Shows the addresses near a coordinate in a table and hands a picked one on. Each appearance runs
 * search until the data source reports a successful update. When the coordinate is still unset at
 * (0, 0), search takes the location manager's latest fix; without one it shows placeholders,
 * starts a timer and subscribes to location updates. The first valid update cancels the timer,
 * unsubscribes and searches again; if the timer ends first, it shows no results and an alert
 * instead. A tapped row either opens the street-number list for that address or, when the street
 * has no numbers, sets the number to 0 and reports the address to the delegate.
 */
#include "addresses/ORVNearbyAddressesPickerViewController.h"

#include "addresses/ORVAddressPickerDelegate.h"
#include "addresses/ORVAddressTypeHelper.h"
#include "addresses/ORVNearbyAddressesDataSource.h"
#include "addresses/ORVStreetNumberListViewController.h"
#include "core/ORVAddress.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVLocationManager.h"
#include "core/ORVTexts.h"
#include "core/UIAlertView_OrvantaLibrary.h"

#include "kit/foundation/Scheduler.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SharedObject.h"

#include <QVBoxLayout>

namespace {
const QString kTitleKey = QStringLiteral("pick_address_nearby_addresses");
const QString kScreenName = QStringLiteral("Närliggande adresser");
const QString kPickCategory = QStringLiteral("Välj gatnummer");
// Event name and parameter key for the usage log; the no-number branch below logs a different
// event under the same key.
const QString kAddressPickEvent = QStringLiteral("ADDRESSPICK");
const QString kMethodKey = QStringLiteral("method");
// Where the address picker puts the list while it knows no position.
const QGeoCoordinate kNoPosition(0, 0);
// The location alerts' close button is not a text of the table.
const QString kOkButton = QStringLiteral("OK");

using ORVTexts::text;
} // namespace

// Only stores its arguments and creates the data source; the table and any location subscription
// come later, in viewDidLoad and search.
ORVNearbyAddressesPickerViewController::ORVNearbyAddressesPickerViewController(
    std::weak_ptr<ORVAddressPickerDelegate> delegate, const QGeoCoordinate& coordinate, unsigned addressType)
    : m_delegate(std::move(delegate)), m_coordinate(coordinate), m_addressType(addressType),
      m_dataSource(std::make_shared<ORVNearbyAddressesDataSource>()) {}

// Pairs with the registration in waitForPosition, whose callback captures this.
ORVNearbyAddressesPickerViewController::~ORVNearbyAddressesPickerViewController() {
    ORVLocationManager::sharedManager().unregisterForNotifications(this);
}

void ORVNearbyAddressesPickerViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    setScreenName(ORVAddressTypeHelper::addressPickerPrefixFromAddressType(m_addressType) + kScreenName);
    auto* root = view();
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new kit::TableView(root);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setDataSource(m_dataSource);
    // The delegate is passed as a shared pointer from shared_from_this, so the controller must
    // already be owned by a shared_ptr when its view loads.
    m_tableView->setDelegate(
        std::static_pointer_cast<ORVNearbyAddressesPickerViewController>(shared_from_this()));
    layout->addWidget(m_tableView);
    localizeView();
}

void ORVNearbyAddressesPickerViewController::localizeView() {
    setTitle(text(kTitleKey));
}

void ORVNearbyAddressesPickerViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    // Searches again at each appearance until one update has succeeded, so a search that failed or
    // is still waiting for a position runs again when the user comes back.
    if (!m_dataSource->didSuccessfullyUpdate()) {
        search();
    }
    // Clears the highlight on a row that pushed the street-number list once the user returns to
    // this list.
    if (m_tableView) {
        if (const std::optional<kit::IndexPath> selected = m_tableView->indexPathForSelectedRow()) {
            m_tableView->deselectRow(*selected, animated);
        }
    }
}

void ORVNearbyAddressesPickerViewController::search() {
    // Once a real fix replaces (0, 0), later searches reuse the stored coordinate and skip the
    // location manager.
    if (m_coordinate == kNoPosition) {
        const std::optional<kit::Location> known = ORVLocationManager::sharedManager().mostRecentLocation();
        // With no recent fix, or a fix whose coordinate is invalid, the list waits rather than
        // searching near (0, 0).
        if (!known || !known->coordinate().isValid()) {
            waitForPosition();
            return;
        }
        m_coordinate = known->coordinate();
    }
    // The QPointer guards all three callbacks: they run later and do nothing if the controller is
    // gone by then.
    QPointer<ORVNearbyAddressesPickerViewController> self(this);
    // All three callbacks reload the table; only the third, which receives the HTTP response and
    // error, also shows the connection alert.
    m_dataSource->updateWithCoordinate(
        m_coordinate,
        [self] {
            if (self) {
                self->reloadTable();
            }
        },
        [self] {
            if (self) {
                self->reloadTable();
            }
        },
        [self](const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error) {
            if (self) {
                self->reloadTable();
                UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(response, error);
            }
        });
}

void ORVNearbyAddressesPickerViewController::waitForPosition() {
    // Placeholders stand in for results while no position is known; they refuse taps, see
    // tableViewWillSelectRowAtIndexPath.
    m_dataSource->showPlaceholders();
    reloadTable();
    kit::Scheduler& scheduler = kit::Scheduler::shared();
    // Only one timer runs at a time: a repeat call while a wait is pending keeps the first
    // deadline and does not extend it.
    if (!scheduler.isPending(m_positionWait)) {
        m_positionWait = scheduler.after(kPositionWait, this, [this] { positionWaitEnded(); });
    }
    // The flag keeps the location subscription to a single registration, even though search can
    // call this method again on later appearances.
    if (m_waitingForPosition) {
        return;
    }
    m_waitingForPosition = true;
    ORVLocationManager::sharedManager().registerForUpdateNotifications(
        this, [this](const kit::Notification& notification) { positionArrived(notification); });
}

void ORVNearbyAddressesPickerViewController::positionWaitEnded() {
    // No spinner without end: the list stays empty (a later fix still fills it) and says why.
    m_dataSource->showNoResults();
    reloadTable();
    UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(text("allow_positioning"),
                                                         text("allow_positioning_message"), kOkButton);
}

void ORVNearbyAddressesPickerViewController::positionArrived(const kit::Notification& notification) {
    // Ignores a notification whose object holds no Location, or whose location has an invalid
    // coordinate; the wait goes on.
    if (!notification.object.canConvert<kit::Location>()) {
        return;
    }
    const QGeoCoordinate coordinate = notification.object.value<kit::Location>().coordinate();
    if (!coordinate.isValid()) {
        return;
    }
    // Ends the wait fully before searching: it clears the flag, cancels the timer so its alert
    // never shows, and unsubscribes so later updates start no further searches.
    m_waitingForPosition = false;
    kit::Scheduler::shared().cancel(m_positionWait);
    ORVLocationManager::sharedManager().unregisterForNotifications(this);
    m_coordinate = coordinate;
    // With the coordinate now set, search goes straight to the data source.
    search();
}

void ORVNearbyAddressesPickerViewController::reloadTable() {
    // m_tableView is a QPointer, null before viewDidLoad or after the table is destroyed, and the
    // data source's callbacks may arrive in either state.
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

// ---- picking ----

std::optional<kit::IndexPath>
ORVNearbyAddressesPickerViewController::tableViewWillSelectRowAtIndexPath(kit::TableView&,
                                                                          const kit::IndexPath& indexPath) {
    // Placeholder rows take no taps.
    return m_dataSource->addressForIndexPath(indexPath) ? std::optional<kit::IndexPath>(indexPath)
                                                        : std::nullopt;
}

void ORVNearbyAddressesPickerViewController::tableViewDidSelectRowAtIndexPath(
    kit::TableView&, const kit::IndexPath& indexPath) {
    const std::shared_ptr<ORVAddress> address = m_dataSource->addressForIndexPath(indexPath);
    // A null address is a placeholder row; the will-select hook already refuses it, and this check
    // keeps a tap on one from doing anything here too.
    if (!address) {
        return;
    }
    const QString prefix = ORVAddressTypeHelper::addressPickerPrefixFromAddressType(m_addressType);
    // The event label is street and city; for example, street "Main St" in city "Springfield"
    // gives "Main St, Springfield".
    const QString label = QStringLiteral("%1, %2").arg(address->streetName(), address->city());
    ORVGoogleAnalyticsHelper::sendEventWithCategory(prefix + kPickCategory, QStringLiteral("Närliggande"),
                                                    label, std::nullopt);
    kit::UsageAnalytics::sharedInstance().logEvent(kAddressPickEvent,
                                                   {{kMethodKey, QStringLiteral("NEARBY")}});
    // A street with numbers goes to the number list, scrolled to the closest number; the delegate
    // then hears of the pick from that list, not from here.
    if (address->hasStreetNumbers()) {
        auto list = kit::makeShared<ORVStreetNumberListViewController>(m_delegate, address, m_addressType);
        list->setScrollToClosestAddress(true);
        // Without a navigation controller the list is built but never shown, and nothing reaches
        // the delegate.
        if (const auto navigation = navigationController()) {
            navigation->pushViewController(list, true);
        }
        return;
    }
    // A street without numbers is picked as it is, and a second pair of events records it as a
    // no-number pick.
    ORVGoogleAnalyticsHelper::sendEventWithCategory(prefix + kPickCategory, QStringLiteral("Inget gatnummer"),
                                                    label, std::nullopt);
    kit::UsageAnalytics::sharedInstance().logEvent(QStringLiteral("STREETNUMBERPICK"),
                                                   {{kMethodKey, QStringLiteral("NONUMBER")}});
    // 0 is written as the street number before the address reaches the delegate.
    address->setStreetNumber(0);
    // The delegate is held weakly; if it is gone, the pick is dropped.
    if (const auto pickDelegate = delegate()) {
        pickDelegate->addressPickerDidPickAddress(this, address, m_addressType);
    }
}
