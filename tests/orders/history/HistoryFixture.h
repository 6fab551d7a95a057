#pragma once

#include "LibraryImplementation.h"
#include "core/user/UserFixture.h"
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "booking/DbOrder.h"
#include "booking/ORVOrderManager.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/OrvantaLibrary.h"
#include "orders/ORVBookingHistoryCell.h"
#include "orders/ORVBookingHistoryViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/ORVStyledControls.h"

#include "kit/foundation/Clock.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace historytest {

using usertest::kEvaEmail;

/// 10 March 2026, 12:00 GMT.
inline QDateTime noon() {
    return QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());
}

inline QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

inline QJsonObject address(qint64 id, const QString& street, int number, const QString& city) {
    return {{"Id", id}, {"StreetName", street}, {"StreetNumber", number}, {"City", city}, {"Type", "street"}};
}

/// An order from Storgatan 3 to Kungsgatan 5 in Uppsala, picked up at `hour`:00 today (GMT).
inline QJsonObject orderJson(qint64 id, const QString& status, int hour) {
    const QDateTime pickup(noon().date(), QTime(hour, 0), QTimeZone::utc());
    return {{"OrderId", id},
            {"OrderDate", pickup.addSecs(-3600).toString(Qt::ISODate)},
            {"PickupTime", pickup.toString(Qt::ISODate)},
            {"Status", status},
            {"Price", 245},
            {"Currency", "SEK"},
            {"From", address(100 + id, "Storgatan", 3, "Uppsala")},
            {"To", address(200 + id, "Kungsgatan", 5, "Uppsala")}};
}

/// Eva signed in against the stand-in on the kit's virtual clock, and the trips list as the root
/// of a navigation stack in a phone window (375x667 unless `open` names another phone; the
/// phone found is put back at the end).
class HistoryTest : public usertest::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        kit::Clock::setNow(noon());
        service.setClock([] { return kit::Clock::now(); });
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVStyledControls::registerLayoutClasses();
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-1"));
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting({{"Brand", "brisvane"}});
    }

    void TearDown() override {
        shownAlerts();
        window.reset();
        UserTest::TearDown();
    }

    /// Keeps `json` at the stand-in and, with `locally`, in the store as Eva's.
    void keep(const QJsonObject& json, bool locally = true) {
        service.orders().add(json);
        if (locally) {
            ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(json, kEvaEmail, true);
        }
    }

    /// Trips of every kind of row, kept here and at the stand-in: still to come, one with neither
    /// pickup address nor time (the list's first row), one under way with long addresses and a
    /// status line, one without destination; finished, one at the taximeter and a full one.
    void keepTripsOfEveryKind() {
        QJsonObject bare = orderJson(5, "pending", 16);
        bare.remove("From");
        bare.remove("PickupTime");
        keep(bare);
        QJsonObject underway = orderJson(1, "underway", 13);
        underway.insert("From", address(301, "Drottning Kristinas väg", 120, "Stockholm"));
        underway.insert("To", address(302, "Arlanda Terminal 5", 1, "Stockholm-Arlanda"));
        keep(underway);
        QJsonObject later = orderJson(2, "pending", 15);
        later.remove("To");
        keep(later);
        QJsonObject meter = orderJson(3, "completed", 9);
        meter.insert("Price", 0);
        keep(meter);
        keep(orderJson(4, "completed", 8));
    }

    /// Shows the trips list; with `wait`, lets its first refresh end.
    void open(bool wait = true, const char* profile = "375x667") {
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(profile)));
        screen = ORVBookingHistoryViewController::viewController();
        present(wait);
    }

    /// Shows `screen`, made already, as `open` does.
    void present(bool wait = true) {
        navigation = kit::makeShared<ORVNavigationViewController>(screen);
        window = std::make_unique<kit::Window>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        testsupport::advance(0.5);
        if (wait) {
            settle();
        }
    }

    /// Lets every request end and every animation run out.
    void settle(double seconds = 1) {
        ASSERT_TRUE(waitUntilIdle());
        testsupport::advance(seconds);
        ASSERT_TRUE(waitUntilIdle());
        testsupport::advance(0.01);
        testsupport::processEvents();
    }

    int listRequests() const {
        return static_cast<int>(service.requests("GET", QStringLiteral("booking")).size());
    }

    /// The order ids of the list, section by section.
    std::vector<std::vector<qint64>> shownIds() const {
        std::vector<std::vector<qint64>> sections;
        kit::TableView& table = *screen->tableView();
        for (int section = 0; section < screen->numberOfSectionsInTableView(table); ++section) {
            std::vector<qint64> ids;
            for (int row = 0; row < screen->tableViewNumberOfRowsInSection(table, section); ++row) {
                ids.push_back(
                    screen->orderAtIndexPath(kit::IndexPath::forRow(row, section))->orderId().value_or(0));
            }
            sections.push_back(ids);
        }
        return sections;
    }

    testsupport::ProfileScope phone{"375x667"};
    std::unique_ptr<kit::Window> window;
    std::shared_ptr<ORVBookingHistoryViewController> screen;
    std::shared_ptr<ORVNavigationViewController> navigation;
};

} // namespace historytest
