/*
 * Tests the settings screen against a simulated booking service, with a signed-in user whose first
 * push setting and SMS setting are stored on. The client configuration decides which trip add-on
 * rows and the SMS row appear. configure resets that configuration and show pushes a fresh screen.
 * rowKeys flattens each section as "section:row,row". toggleCell scrolls a row into view before
 * fetching its cell, and flip turns a row's switch and calls the cell's handler. writes counts PUT
 * requests, and waitForWrites waits for a count and an idle client.
 */
#include "FormsTesting.h"

#include "core/ORVArchiveClasses.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVPushManager.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "kit/services/push/PushService.h"
#include "kit/ui/AlertQueue.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "shell/forms/ORVLanguageSettingsViewController.h"
#include "shell/forms/ORVSettingsViewController.h"
#include "shell/forms/ORVToggleSettingTableViewCell.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include <QJsonArray>

namespace {

/// Registers this run for push as the application delegate would, so push counts as available.
void enablePush() {
    // Registration comes first, advance(0) lets queued work run, and then the service's device
    // token is handed back. Push then counts as available for the tests that call this.
    kit::Application& application = kit::Application::sharedApplication();
    ORVPushManager::sharedManager().registerApplicationForRemoteNotifications(application);
    testsupport::advance(0);
    ORVPushManager::sharedManager().applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        application, kit::PushService::sharedService().deviceToken());
}

const QString kEmail = QStringLiteral("eva.lind@brisvane.se");
const QString kPassword = QStringLiteral("sommar&Vinter=2024");

class SettingsTest : public formstest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ORVArchiveClasses::registerArchiveClasses();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        sim::UserAccount eva;
        eva.email = kEmail;
        eva.password = kPassword;
        eva.firstName = QStringLiteral("Eva");
        eva.pushNotification1 = true;
        eva.smsNotification = true;
        service.users().addAccount(eva);
        // Only the success callback sets the flag. A failed sign-in is ignored here and shows as a
        // timed-out wait.
        bool signedIn = false;
        ORVUserManager::sharedManager().authenticateUserWithUsername(
            kEmail, kPassword, QString(), [&](const std::shared_ptr<ORVUser>&) { signedIn = true; },
            [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {}, QString());
        ASSERT_TRUE(testsupport::waitFor([&] { return signedIn; }));
        // The default configuration has the station-wagon add-on and SMS enabled.
        configure({"StationWagon"}, true);
    }

    static void configure(const QStringList& addons, bool sms) {
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(QJsonObject{
            {"OrderAttributes", QJsonArray::fromStringList(addons)}, {"SMSNotificationsEnabled", sms}});
    }

    void show() {
        screen = ORVSettingsViewController::viewController();
        push(screen);
    }

    QStringList rowKeys() const {
        QStringList keys;
        const ORVTableViewSections& sections = screen->tableView()->sections();
        for (quint64 s = 0; s < sections.count(); ++s) {
            QStringList row;
            for (const auto& each : sections.sectionAtIndex(s)->rows()) {
                row << each->key();
            }
            // Example: "tripSection:environmentalCar,stationWagon" for a section with two rows.
            keys << sections.sectionAtIndex(s)->key() + ":" + row.join(",");
        }
        return keys;
    }

    ORVToggleSettingTableViewCell* toggleCell(const QString& key) const {
        const auto path = screen->tableView()->sections().indexPathOfFirstRowWithKey(key);
        EXPECT_TRUE(path.has_value()) << key.toStdString();
        // The row is scrolled to the middle without animation and events are processed before
        // asking for its cell. cellForRow is then asked about a row in view.
        screen->tableView()->scrollToRow(*path, kit::TableView::ScrollPosition::Middle, false);
        testsupport::processEvents();
        return qobject_cast<ORVToggleSettingTableViewCell*>(screen->tableView()->cellForRow(*path));
    }

    bool flip(const QString& key) {
        ORVToggleSettingTableViewCell* cell = toggleCell(key);
        if (!cell) {
            return false;
        }
        // The switch is set without animation, then its handler is called directly, doing both
        // halves of a tap.
        cell->onOff()->setOn(!cell->onOff()->isOn(), false);
        cell->toggledOnOff();
        return true;
    }

    bool waitForWrites(qsizetype count) {
        return testsupport::waitFor(
            [&] { return writes() >= count && OrvantaAPIClient::sharedClient().operations().isEmpty(); });
    }

    qsizetype writes() const {
        qsizetype count = 0;
        for (const sim::Request& request : service.requests()) {
            // Only PUTs are writes; the GET that reads the user again is not counted.
            count += request.method == QStringLiteral("PUT") ? 1 : 0;
        }
        return count;
    }

    sim::BookingService service;
    std::shared_ptr<ORVSettingsViewController> screen;
};

TEST_F(SettingsTest, SectionsFollowTheConfiguration) {
    struct Case {
        QStringList addons;
        bool sms;
        QStringList expected;
    };
    // The message section and its three rows appear in every case. smsPush is appended only when
    // SMS is enabled, and the trip section appears only with add-ons.
    const QString messages = "messageSction:bookingStatusUnderway,carAtDestination,FeedbackPush";
    const std::vector<Case> cases = {
        {{}, false, {"personalSection:languageOptions", messages}},
        {{"StationWagon"},
         true,
         {"personalSection:languageOptions", "tripSection:stationWagon", messages + ",smsPush"}},
        {{"EnvironmentallyFriendlyCar", "StationWagon"},
         false,
         {"personalSection:languageOptions", "tripSection:environmentalCar,stationWagon", messages}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.join(" ").toStdString());
        configure(c.addons, c.sms);
        // Each case configures, then pushes a new screen so it is built from that configuration.
        // The pop without animation clears it for the next case.
        show();
        EXPECT_EQ(rowKeys(), c.expected);
        // The first section has no header height; the second has 42.
        EXPECT_EQ(screen->tableViewHeightForHeaderInSection(*screen->tableView(), 0), 0);
        EXPECT_EQ(screen->tableViewHeightForHeaderInSection(*screen->tableView(), 1), 42);
        navigation->popViewControllerAnimated(false);
    }
}

// enablePush is not called, so push is unavailable. The push row shows off although stored on,
// while SMS keeps its stored on state. Flipping the push row raises an alert, leaves it off and
// writes nothing.
TEST_F(SettingsTest, PushRowsAreOffAndLockedWithoutPush) {
    show();
    EXPECT_FALSE(toggleCell("bookingStatusUnderway")->onOff()->isOn())
        << "stored on, but push is unavailable";
    EXPECT_TRUE(toggleCell("smsPush")->onOff()->isOn()) << "SMS does not depend on push";
    ASSERT_TRUE(flip("bookingStatusUnderway"));
    testsupport::processEvents();
    EXPECT_FALSE(toggleCell("bookingStatusUnderway")->onOff()->isOn());
    ASSERT_NE(kit::AlertQueue::sharedQueue().visible(), nullptr);
    EXPECT_EQ(writes(), 0);
}

TEST_F(SettingsTest, AFlipIsWrittenAsTrueOrFalseAndRestoredWhenTheWriteFails) {
    enablePush();
    show();
    EXPECT_TRUE(toggleCell("bookingStatusUnderway")->onOff()->isOn());

    ASSERT_TRUE(flip("bookingStatusUnderway"));
    // A progress HUD covers the screen while the write is in flight.
    EXPECT_NE(kit::ProgressHUD::HUDForView(screen->view()), nullptr);
    ASSERT_TRUE(waitForWrites(1));
    EXPECT_EQ(service.requests().last().method, "GET") << "the user is read again after the write";
    bool sawFalse = false;
    for (const sim::Request& request : service.requests()) {
        sawFalse = sawFalse ||
                   (request.method == "PUT" && request.jsonObject().value("PushNotification1") == "false");
    }
    EXPECT_TRUE(sawFalse);
    EXPECT_FALSE(ORVUserManager::sharedManager().currentUser()->wantPush1());
    testsupport::advance(1);
    // Reloading gives the row a cell again; it must show the value just written, not the one from
    // before.
    screen->tableView()->reloadData();
    EXPECT_FALSE(toggleCell("bookingStatusUnderway")->onOff()->isOn())
        << "the row keeps the written value when its cell is shown again";

    // The next write to the user's path fails with a 500.
    service.script(QStringLiteral("PUT"), QStringLiteral("user/<id>"), sim::Reply::json(QJsonObject{}, 500));
    ASSERT_TRUE(flip("stationWagon"));
    ASSERT_TRUE(waitForWrites(2));
    testsupport::advance(1);
    // Station wagon goes back to off, its state before the flip. The HUD is gone and an alert
    // shows.
    EXPECT_FALSE(toggleCell("stationWagon")->onOff()->isOn()) << "back as it was before the flip";
    EXPECT_EQ(kit::ProgressHUD::HUDForView(screen->view()), nullptr);
    EXPECT_NE(kit::AlertQueue::sharedQueue().visible(), nullptr);
}

TEST_F(SettingsTest, TheLanguageRowOpensTheChoiceAndTheScreenFollowsANewLanguage) {
    show();
    // Row 0 of section 0 is the language row. Selecting it pushes the language choice.
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), kit::IndexPath::forRow(0, 0));
    testsupport::advance(1);
    auto language =
        std::dynamic_pointer_cast<ORVLanguageSettingsViewController>(navigation->topViewController());
    ASSERT_NE(language, nullptr);
    // Swedish is chosen while the choice screen is on top. Popping back shows the settings screen
    // following it: translated title, stored last locale, and the new language's name as the row's
    // detail text.
    ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("sv"));
    navigation->popViewControllerAnimated(false);
    testsupport::advance(1);
    EXPECT_EQ(screen->title(), ORVLocalization::sharedLocalization().getStringForKey("menu_settings"));
    EXPECT_EQ(screen->lastKnownLocale(), "sv");
    const auto* cell = screen->tableView()->cellForRow(kit::IndexPath::forRow(0, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->detailTextLabel()->text(), ORVLocalization::sharedLocalization().getStringForKey("sv"));
}

} // namespace
