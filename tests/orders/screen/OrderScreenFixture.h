#pragma once

#include "LibraryImplementation.h"
#include "core/user/UserFixture.h"
#include "support/TestSupport.h"

#include "booking/DbOrder.h"
#include "booking/ORVOrderManager.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/OrvantaLibrary.h"
#include "orders/ORVOrderReceiptController.h"
#include "orders/ORVOrderViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/ORVStyledControls.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/table/ORVClickThroughTableView.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"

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

namespace orderscreentest {

using usertest::kEvaEmail;

/// 10 March 2026, 12:00 GMT.
inline QDateTime noon() {
    return QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());
}

inline QString iso(const QDateTime& time) {
    return time.toTimeZone(QTimeZone::utc()).toString(Qt::ISODate);
}

inline QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

inline QJsonObject company(const QString& name, const QString& vehicleId, const QString& phone = QString()) {
    return {{"Name", name},     {"Identifier", "1"},  {"VehicleId", vehicleId},
            {"PhoneNr", phone}, {"Color", "#FFD200"}, {"ShortName", "BT"}};
}

/// An order of Eva's from Storgatan 3 to Kungsgatan 5, picked up `minutes` from now.
inline QJsonObject orderJson(qint64 id, const QString& status, int minutes = 30) {
    return {{"OrderId", id},
            {"OrderDate", iso(kit::Clock::now().addSecs(-600))},
            {"PickupTime", iso(kit::Clock::now().addSecs(minutes * 60))},
            {"Status", status},
            {"CanCancel", status == "pending"},
            {"Price", 245},
            {"Currency", "SEK"},
            {"From", QJsonObject{{"Id", 101},
                                 {"StreetName", "Storgatan"},
                                 {"StreetNumber", 3},
                                 {"City", "Uppsala"},
                                 {"Type", "street"}}},
            {"To", QJsonObject{{"Id", 102},
                               {"StreetName", "Kungsgatan"},
                               {"StreetNumber", 5},
                               {"City", "Uppsala"},
                               {"Type", "street"}}}};
}

/// `order` with a car of one company at a position north-east of Uppsala's centre.
inline QJsonObject withCar(QJsonObject order, const QString& vehicleId = "4711", double latitude = 59.86,
                           double longitude = 17.64) {
    order.insert("VehicleLatitude", latitude);
    order.insert("VehicleLongitude", longitude);
    order.insert("DeliveryCompanyInformation",
                 QJsonArray{company("Brisvane Taxi", vehicleId, "+4618100100")});
    return order;
}

/// A plain root screen under the order screen.
using RootScreen = ORVBaseViewController;

/// Eva signed in against the stand-in on the kit's virtual clock, her order stored on both sides,
/// and the order screen opened in a phone window the way its closing style says.
class OrderScreenTest : public usertest::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        kit::Clock::setNow(noon());
        service.setClock([] { return kit::Clock::now(); });
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVStyledControls::registerLayoutClasses();
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-1"));
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            {{"Brand", "brisvane"}, {"FeedbackMaxIntervalInDays", 7}});
        signInEva();
    }

    void TearDown() override {
        shownAlerts();
        window.reset();
        UserTest::TearDown();
    }

    /// Keeps `json` at the stand-in and stores it for Eva.
    std::shared_ptr<DbOrder> store(const QJsonObject& json) {
        service.orders().add(json);
        return ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(json, kEvaEmail, true);
    }

    /// Opens the order screen for `order`: pushed over a root screen (styles 0 and 1) or presented
    /// in its own navigation stack (style 2).
    void open(const std::shared_ptr<DbOrder>& order, int style = ORVOrderViewController::ClosingStyleDismiss,
              bool animation = false, const char* profile = "375x667", bool wait = true) {
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(profile)));
        root = kit::makeShared<RootScreen>();
        navigation = kit::makeShared<ORVNavigationViewController>(root);
        window = std::make_unique<kit::Window>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        testsupport::advance(1);
        if (style == ORVOrderViewController::ClosingStyleDismiss) {
            auto wrapped = ORVOrderViewController::orderViewControllerWrappedInNavigationControllerForOrder(
                order, askToRateApp, animation, style);
            screen = std::dynamic_pointer_cast<ORVOrderViewController>(wrapped->topViewController());
            root->presentViewController(wrapped, false);
        } else {
            screen = kit::makeShared<ORVOrderViewController>(order, askToRateApp, animation, style);
            navigation->pushViewController(screen, false);
        }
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

    int sentCount(const char* method, const QString& path) const {
        return static_cast<int>(service.requests(QString::fromLatin1(method), path).size());
    }

    /// The row keys of a receipt section, in the table's order ("" for a row without key).
    QStringList shownRows(const QString& sectionKey) const {
        QStringList keys;
        auto& table = *screen->tableView();
        const auto receipt = screen->orderReceiptController();
        const int section = static_cast<int>(table.sections().indexOfSectionWithKey(sectionKey));
        const int rows = receipt->tableViewNumberOfRowsInSection(table, section);
        for (int row = 0; row < rows; ++row) {
            keys << receipt->rowAtIndexPath(kit::IndexPath::forRow(row, section))->key();
        }
        return keys;
    }

    /// Whether the next screen opened asks the rate-the-app question.
    bool askToRateApp = false;
    std::unique_ptr<kit::Window> window;
    std::shared_ptr<RootScreen> root;
    std::shared_ptr<ORVNavigationViewController> navigation;
    std::shared_ptr<ORVOrderViewController> screen;
};

} // namespace orderscreentest
