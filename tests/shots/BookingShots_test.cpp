// The booking screen against the stand-in: empty, a priced trip with the closest car (mid-spin
// and settled), a price in euro, a locked pickup, a later pickup, the banner with one and three
// orders, both list dialogs, the time picker's two pages and the location alert. With ORV_SHOTS_DIR set it
// writes a PNG of each.
#include "booking/screen/BookingScreenTesting.h"
#include "support/Shots.h"

#include "booking/picker/ORVDateTimePickerViewController.h"
#include "core/ORVUser.h"
#include "shell/ORVBrandingHelper.h"

#include "kit/ui/AlertView.h"
#include "kit/ui/table/IndexPath.h"

#include <QJsonArray>

using namespace bookingscreentest;

namespace {

// A fixture run once for each profile string given below; GetParam names the device profile the
// screen opens at and goes to the camera with every shot, so the two sizes give separate pictures.
class BookingShots : public BookingScreenTest, public testing::WithParamInterface<const char*> {
protected:
    // The base setup runs first, then the branding, English texts and configuration are put in
    // place before any test opens the screen, which is why opening is left to each test.
    void SetUp() override {
        BookingScreenTest::SetUp();
        ORVBrandingHelper::setupBrandingForApplication();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
        QJsonArray passengers;
        // Builds seven passenger options, count 1 through 7, each named by its own number as text,
        // for example Name "3" with Value 3.
        for (int count = 1; count <= 7; ++count) {
            passengers << QJsonObject{{"Name", QString::number(count)}, {"Value", count}};
        }
        config({{"TimeSelectionEnabled", true}, {"PassengersOptions", passengers}});
    }

    void openScreen() { open(GetParam()); }

    // settleSeconds goes to the camera unchanged; the priced test passes 0.4 for a shot before the
    // price settles and 2 for the settled one.
    void shoot(const QString& name, double settleSeconds = 1) {
        camera.shoot(*window, name, QString::fromLatin1(GetParam()), settleSeconds);
    }

    // Signs in only when no user, or a different one, is current, so a second call keeps the
    // session and adds to the orders already saved; each order is saved under that user's email.
    void storeOrders(const QList<QJsonObject>& orders) {
        const auto user = manager().currentUser();
        if (!user || user->username() != usertest::kEvaEmail) {
            signInEva();
        }
        for (const QJsonObject& order : orders) {
            ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(order, usertest::kEvaEmail, true);
        }
    }

    testsupport::ShotCamera camera{QStringLiteral("booking")};
};

} // namespace

TEST_P(BookingShots, EmptyScreen) {
    openScreen();
    shoot(QStringLiteral("empty"));
}

TEST_P(BookingShots, PricedTripWithTheClosestCar) {
    openScreen();
    // The picker callback is called with 1 and then 2, giving the trip its two ends before a price
    // can be asked for.
    screen->addressPickerDidPickAddress(nullptr, storgatan(), 1);
    screen->addressPickerDidPickAddress(nullptr, kungsgatan(), 2);
    // Waits for the requests to finish, then flushes posted events so the price is on screen
    // before the first shot.
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    shoot(QStringLiteral("price-mid-spin"), 0.4);
    shoot(QStringLiteral("priced"), 2);
}

TEST_P(BookingShots, PriceInEuro) {
    // Repeat::Always answers every trip calculation with the euro price, not just the first one
    // the screen sends.
    service.script("POST", "tripcalculation",
                   sim::Reply::json(QJsonObject{{"TotalAmount", 45.5}, {"Currency", "EUR"}}),
                   sim::Repeat::Always);
    openScreen();
    pickTrip();
    shoot(QStringLiteral("euro"));
}

TEST_P(BookingShots, LockedPickupAndLaterPickup) {
    signInEva();
    // The lock is set on the signed-in user before the screen opens, so it is already on the user
    // when the screen is built.
    manager().currentUser()->setLockedPickupAddress(storgatan());
    openScreen();
    screen->addressPickerDidPickAddress(nullptr, kungsgatan(), 2);
    settle();
    shoot(QStringLiteral("locked-pickup"));
    // 5400 seconds puts the pickup 90 minutes after the test clock's present.
    screen->datePickerDidPickTravelLaterDateTime(kit::Clock::now().addSecs(5400), false);
    settle();
    shoot(QStringLiteral("travel-later"));
}

TEST_P(BookingShots, BannerWithOneAndThreeOrders) {
    storeOrders({activeOrder(1, 25)});
    openScreen();
    pickTrip();
    shoot(QStringLiteral("banner-one"));
    // Two more orders join the first, three in all, and the booking view is then rebuilt before
    // the next shot.
    storeOrders({activeOrder(2, 50), activeOrder(3, 95)});
    screen->updateCurrentBookingView();
    shoot(QStringLiteral("banner-three"));
    screen->presentViewControllerForCurrentBooking();
    shoot(QStringLiteral("active-orders"));
}

TEST_P(BookingShots, PassengerDialog) {
    openScreen();
    screen->presentPassengerOptionsView();
    shoot(QStringLiteral("passengers"));
}

TEST_P(BookingShots, TimePickerOnBothPages) {
    openScreen();
    pickTrip();
    const auto row =
        screen->tableView()->sections().indexPathOfFirstRowWithKey(ORVBookingViewController::TravelTimeRow);
    // Stops the test instead of dereferencing an empty result when the table holds no travel-time
    // row.
    ASSERT_TRUE(row.has_value());
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), *row);
    shoot(QStringLiteral("time-picker-departure"));
    const auto picker =
        std::dynamic_pointer_cast<ORVDateTimePickerViewController>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->switchToSecondViewButton(), Qt::LeftButton);
    shoot(QStringLiteral("time-picker-arrival"));
}

TEST_P(BookingShots, LocationAlert) {
    // Location services are turned off before the screen opens, so it starts without them.
    kit::LocationAuthorization::shared().setLocationServicesEnabled(false);
    openScreen();
    shoot(QStringLiteral("location-alert"));
}

// Turns 375x667 into 375_667, since test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Profiles, BookingShots, testing::Values("375x667", "320x480"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).replace('x', '_').toStdString();
                         });
