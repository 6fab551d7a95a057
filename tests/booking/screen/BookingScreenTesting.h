/*
 * Shared fixture and builders for the booking screen tests. Free helpers look up localized text,
 * build two fixed street addresses and build order objects in the booking service's JSON shape,
 * with times taken relative to kit::Clock. BookingScreenTest prepares the library, layout classes,
 * analytics and a location manager driven by a fake position source. It also marks the run as a
 * later launch and sets the client configuration. Each test then calls open with a device profile,
 * and only after that may it use trip, pickTrip or the query helpers, which all read through
 * `screen`.
 */
#pragma once

#include "core/user/UserFixture.h"

#include "LibraryImplementation.h"
#include "booking/DbOrder.h"
#include "booking/ORVBookingViewController.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderManager.h"
#include "booking/ORVTravelInformation.h"
#include "booking/screen/ORVBookingRows.h"
#include "booking/screen/ORVSpinningNumbersView.h"
#include "core/ORVAddress.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVLocationManager.h"
#include "core/OrvantaLibrary.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"
#include "support/FakePositionSource.h"
#include "ui/ORVStyledControls.h"
#include "ui/table/ORVTableView.h"
#include "ui/table/ORVTableViewSection.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/services/location/LocationAuthorization.h"
#include "kit/services/location/LocationManager.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"

#include <QJsonObject>
#include <QTimeZone>

namespace bookingscreentest {

inline QString text(const char* key) {
    // The key is read as Latin-1, and the text is whatever the shared localization returns for it.
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

/// A street of the stand-in's city, at a house number.
inline std::shared_ptr<ORVAddress> street(qint32 id, qint32 number, const char* name) {
    // Sets only street id, name, number, a fixed city and the type "street"; every other field
    // keeps its default.
    auto address = std::make_shared<ORVAddress>();
    address->setStreetId(id);
    address->setStreetName(QString::fromUtf8(name));
    address->setStreetNumber(number);
    address->setCity(QStringLiteral("Uppsala"));
    address->setType(QStringLiteral("street"));
    return address;
}

inline std::shared_ptr<ORVAddress> storgatan() {
    return street(101, 3, "Storgatan");
}
inline std::shared_ptr<ORVAddress> kungsgatan() {
    return street(102, 5, "Kungsgatan");
}

/// An order object of the booking service picked up `minutes` from now, with or without a
/// destination.
inline QJsonObject activeOrder(qint64 orderId, int minutes, bool withDestination = true) {
    // Pickup and order date are written as UTC ISO strings from kit::Clock, so orders built
    // together sort by the minutes given: 20 before 45 before 90.
    const QDateTime pickup = kit::Clock::now().addSecs(minutes * 60).toTimeZone(QTimeZone::utc());
    QJsonObject order{{"OrderId", orderId},
                      {"OrderDate", kit::Clock::now().toTimeZone(QTimeZone::utc()).toString(Qt::ISODate)},
                      {"PickupTime", pickup.toString(Qt::ISODate)},
                      {"Status", "pending"},
                      {"Price", 245},
                      {"Currency", "SEK"},
                      {"From", QJsonObject{{"Id", 101},
                                           {"StreetName", "Storgatan"},
                                           {"StreetNumber", 3},
                                           {"City", "Uppsala"},
                                           {"Type", "street"}}}};
    // Without a destination the order has no To key at all, not an empty one.
    if (withDestination) {
        order.insert("To", QJsonObject{{"Id", 102},
                                       {"StreetName", "Kungsgatan"},
                                       {"StreetNumber", 5},
                                       {"City", "Uppsala"},
                                       {"Type", "street"}});
    }
    return order;
}

/// The stand-in with Eva, the brand, time selection on, a later run (not the first) with
/// location services on, and the booking screen as the root of a navigation stack in a phone
/// window of the profile `open` is given.
class BookingScreenTest : public usertest::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // Each test gets a fresh library delegate, layout classes and analytics tracker before any
        // screen is built.
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVStyledControls::registerLayoutClasses();
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-1"));
        // The fixture keeps a raw pointer to the fake source while ownership moves into the
        // location manager placed in the shared registry.
        auto fake = std::make_unique<testsupport::FakePositionSource>();
        positions = fake.get();
        kit::SharedRegistry::instance().replace<ORVLocationManager>(
            std::make_unique<ORVLocationManager>(std::make_unique<kit::LocationManager>(std::move(fake))));
        // Marks the run as a later launch, so first-launch behaviour stays off unless a test sets
        // the key itself.
        kit::UserDefaults::standardUserDefaults().setBool(false, ORVAppDelegate::IsFirstLaunchKey);
        config({{"TimeSelectionEnabled", true}});
    }

    void TearDown() override {
        // Clicks the first button of each visible alert until none is left, so no alert outlives
        // the test.
        while (const auto alert = kit::AlertView::visibleAlert()) {
            QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        }
        // Destroys the window before UserTest::TearDown runs.
        window.reset();
        UserTest::TearDown();
    }

    static void config(QJsonObject values) {
        // Every call passes the full set of values, and the brand falls back to the non-blurred
        // one when a test names none.
        if (!values.contains("Brand")) {
            values.insert("Brand", "brisvane");
        }
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(values);
    }

    void open(const char* profile = "375x667") {
        // The device profile is set before the screen is created, so its layout is built for that
        // size; calling open again replaces the previous window.
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(profile)));
        screen = ORVBookingViewController::viewController();
        navigation = kit::makeShared<ORVNavigationViewController>(screen);
        window = std::make_unique<kit::Window>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        testsupport::advance(1);
    }

    // Valid only after open, since it dereferences the screen's travel information without a
    // check.
    ORVTravelInformation& trip() const { return *screen->orderInformation()->travelInformation(); }

    /// Sets pickup and destination as the address picker hands them over, and waits for the
    /// closest car and the price.
    void pickTrip() {
        screen->addressPickerDidPickAddress(nullptr, storgatan(), 1);
        screen->addressPickerDidPickAddress(nullptr, kungsgatan(), 2);
        settle();
    }

    /// Lets every request end and every animation run out.
    void settle(double seconds = 2) {
        // Waiting again after advancing catches requests started by timers or animations; an
        // ASSERT failure here only returns from settle, so the calling test goes on.
        ASSERT_TRUE(waitUntilIdle());
        testsupport::advance(seconds);
        ASSERT_TRUE(waitUntilIdle());
        testsupport::processEvents();
    }

    int sentCount(const char* method, const char* path) const {
        return static_cast<int>(
            service.requests(QString::fromLatin1(method), QString::fromLatin1(path)).size());
    }

    /// The row keys of the options section, in order.
    QStringList optionRows() const {
        QStringList keys;
        const auto section =
            screen->tableView()->sections().sectionWithKey(ORVBookingViewController::OptionsSection);
        for (const auto& row : section->rows()) {
            keys << row->key();
        }
        return keys;
    }

    /// The names of the web-analytics screen views sent so far, oldest first.
    static QStringList screenViews() {
        QStringList names;
        for (const kit::AnalyticsHit& hit : kit::WebAnalytics::sharedInstance().hits()) {
            // Only screen-view hits count, and their screen names are returned in the order the
            // tracker recorded them.
            if (hit.value(kit::AnalyticsFields::HitType) == kit::AnalyticsFields::ScreenViewHit) {
                names << hit.value(kit::AnalyticsFields::ScreenName);
            }
        }
        return names;
    }

    /// The web-analytics events of `category` sent so far, each as "action | label", oldest first.
    static QStringList events(const QString& category) {
        QStringList found;
        for (const kit::AnalyticsHit& hit : kit::WebAnalytics::sharedInstance().hits()) {
            if (hit.value(kit::AnalyticsFields::HitType) == kit::AnalyticsFields::EventHit &&
                hit.value(kit::AnalyticsFields::EventCategory) == category) {
                found << hit.value(kit::AnalyticsFields::EventAction) + QStringLiteral(" | ") +
                             hit.value(kit::AnalyticsFields::EventLabel);
                // Any event of this category that carries a value fails the calling test, though
                // it is still listed.
                EXPECT_FALSE(hit.contains(kit::AnalyticsFields::EventValue)) << "events carry no value";
            }
        }
        return found;
    }

    /// What the spinner's boxes show at rest, left to right ("_" for an empty box).
    QString spinnerDigits() const {
        QString digits;
        // Each clip holds several labels; the one whose top-left sits at the clip's origin is the
        // digit at rest, and a clip without such a label shows "_".
        for (const QPointer<kit::View>& clip : screen->priceSpinner()->numberSpinners()) {
            QString digit = QStringLiteral("_");
            for (auto* label : clip->findChildren<kit::Label*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (label->geometry().topLeft() == QPoint(0, 0)) {
                    digit = label->text();
                }
            }
            // Prepending reverses the list, so the first spinner in numberSpinners ends up
            // rightmost.
            digits.prepend(digit);
        }
        return digits;
    }

    // Non-owning: the fake source is owned by the location manager placed in the registry.
    testsupport::FakePositionSource* positions = nullptr;
    // Reset in TearDown and between the cases of looping tests, so each open starts from a new
    // window.
    std::unique_ptr<kit::Window> window;
    std::shared_ptr<ORVBookingViewController> screen;
    std::shared_ptr<ORVNavigationViewController> navigation;
};

} // namespace bookingscreentest
