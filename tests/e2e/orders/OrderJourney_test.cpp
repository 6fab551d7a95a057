// An anonymous passenger's orders end to end against the stand-in, in virtual time shared by the
// service and the client: placed, followed to the end, cancelled, refused and listed.
#include "booking/DbOrder.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderManager.h"
#include "booking/ORVTravelInformation.h"
#include "core/ORVAddress.h"
#include "core/user/UserFixture.h"
#include "kit/foundation/Clock.h"
#include "kit/services/UsageAnalytics.h"

#include <QTimeZone>

using namespace usertest;

namespace {

// Drives one anonymous passenger through three orders against the service, on a virtual clock that
// both the service and the client read. The first order is advanced from pending through underway
// and withCustomer to completed while its car is polled. The second is cancelled, and the third is
// refused cancellation after two advances. The local store is then cleared and refilled from the
// server's history. Each fixture helper fires one asynchronous manager call and blocks in
// testsupport::waitFor until its callback has written a local, so the captured references stay
// valid only because the helper does not return before then.
std::shared_ptr<ORVAddress> storgatan(qint32 number) {
    auto address = std::make_shared<ORVAddress>();
    address->setStreetId(101);
    address->setStreetName(QStringLiteral("Storgatan"));
    address->setStreetNumber(number);
    address->setType(QStringLiteral("street"));
    return address;
}

class OrderJourney : public UserTest {
protected:
    void SetUp() override {
        // Pins virtual time at noon UTC on a fixed day. The service reads the same clock through
        // the lambda, so testsupport::advance moves both sides together, and this happens before
        // UserTest::SetUp registers anyone.
        kit::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
        service.setClock([] { return kit::Clock::now(); });
        UserTest::SetUp();
        // Every later helper compares against this passenger's username, so a failed registration
        // stops the test here.
        passenger = registerAnonymous();
        ASSERT_NE(passenger, nullptr);
    }

    // Shorthand for the process-wide singleton that every helper and the test body go through.
    static ORVOrderManager& orders() { return ORVOrderManager::sharedManager(); }

    /// Prices and places a pay-in-car trip along Storgatan and stores the fetched order, as the
    /// confirmation screen does; its id.
    qint64 placeAndStore(qint32 from, qint32 to) {
        auto trip = std::make_shared<ORVTravelInformation>();
        trip->setTravelFrom(storgatan(from));
        trip->setTravelTo(storgatan(to));
        auto draft = ORVOrderInformation::orderInformation();
        draft->setTravelInformation(trip);
        draft->setPaymentType(ORVPaymentType::paymentTypeForPayCash());
        bool priced = false;
        // The order is placed only after this success callback has set priced; a pricing failure
        // only records a test failure.
        OrvantaAPIClient::sharedClient().tripCalculationForOrderInformation(
            draft, [&priced] { priced = true; },
            [](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>&) {
                ADD_FAILURE() << "no price: " << operation.response().statusCode();
            });
        EXPECT_TRUE(testsupport::waitFor([&priced] { return priced; }));
        std::optional<QJsonObject> placed;
        QString owner;
        orders().placeOrderWithOrderInformation(
            draft,
            [&placed, &owner](const QJsonObject& order, const QString& ownerEmail) {
                placed = order;
                owner = ownerEmail;
            },
            [](const std::optional<kit::HTTPURLResponse>& response, const QJsonValue&,
               const std::optional<kit::Error>&) {
                ADD_FAILURE() << (response ? response->statusCode() : 0);
            });
        // The placement callback hands back the raw order JSON and the owner email. The order is
        // stored only on the next line, so an empty object is saved if placement never answered.
        EXPECT_TRUE(testsupport::waitFor([&placed] { return placed.has_value(); }));
        EXPECT_EQ(owner, passenger->username());
        const auto stored =
            orders().saveOrderUsingJSONDictionary(placed.value_or(QJsonObject()), owner, true);
        // 0 stands for failure, either nothing stored or no id, and the test body's ASSERT_GT
        // catches it.
        return stored ? stored->orderId().value_or(0) : 0;
    }

    // Asks the manager to refresh order id from the service. Returns the stored copy handed to the
    // success callback, or null if waitFor gives up.
    std::shared_ptr<DbOrder> reread(qint64 id) {
        std::shared_ptr<DbOrder> order;
        orders().updateOrder(
            id, [&order](const std::shared_ptr<DbOrder>& stored) { order = stored; },
            [](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>&) {
                ADD_FAILURE() << operation.response().statusCode();
            });
        EXPECT_TRUE(testsupport::waitFor([&order] { return order != nullptr; }));
        return order;
    }

    // Polls the car for the map with an empty coordinate and no failure handler, keeping only eta,
    // latitude and longitude. Returns (-1, 0, 0) if no answer arrives.
    std::tuple<qint32, double, double> car(qint64 id) {
        std::optional<std::tuple<qint32, double, double>> position;
        orders().updateOrderForMap(id, QGeoCoordinate(),
                                   [&position](qint32 eta, qint32, double latitude, double longitude) {
                                       position = std::make_tuple(eta, latitude, longitude);
                                   },
                                   {});
        EXPECT_TRUE(testsupport::waitFor([&position] { return position.has_value(); }));
        return position.value_or(std::make_tuple(-1, 0.0, 0.0));
    }

    /// Cancels order `id`; the refusal's status, or 200.
    int cancel(qint64 id) {
        // 0 means no answer yet and success writes 200, so one integer covers both outcomes and
        // waitFor stops on any nonzero value.
        int status = 0;
        orders().cancelOrder(
            orders().orderWithId(id), [&status] { status = 200; },
            [&status](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>&) {
                status = operation.response().statusCode();
            });
        EXPECT_TRUE(testsupport::waitFor([&status] { return status != 0; }));
        return status;
    }

    std::shared_ptr<ORVUser> passenger;
};

} // namespace

TEST_F(OrderJourney, AnAnonymousPassengersOrdersArePlacedFollowedCancelledAndListed) {
    const qint64 first = placeAndStore(3, 40);
    ASSERT_GT(first, 0);
    // Placing the first order records exactly one ORDER analytics event, tagged with the anonymous
    // user type and the cash payment.
    const auto events = kit::UsageAnalytics::sharedInstance().events(QStringLiteral("ORDER"));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].parameters.value("Usertype"), "Anonymous");
    EXPECT_EQ(events[0].parameters.value("Payment type"), "paycash");
    EXPECT_EQ(reread(first)->status(), "pending");
    // While the order is still pending, the test expects a map eta of -1.
    EXPECT_EQ(std::get<0>(car(first)), -1);

    // Each advance moves the service's order one step: pending, underway, withCustomer, completed,
    // as the rereads that follow check.
    ASSERT_TRUE(service.orders().advance(first));
    EXPECT_EQ(reread(first)->status(), "underway");
    const auto [etaThen, latitudeThen, longitudeThen] = car(first);
    EXPECT_GT(etaThen, 0);
    EXPECT_NE(latitudeThen, 0);
    // After sixty virtual seconds the car must be nearer, with a smaller eta, and at another spot,
    // so the service moves it with the shared clock.
    testsupport::advance(60);
    const auto [etaNow, latitudeNow, longitudeNow] = car(first);
    EXPECT_LT(etaNow, etaThen);
    EXPECT_TRUE(latitudeNow != latitudeThen || longitudeNow != longitudeThen);

    ASSERT_TRUE(service.orders().advance(first));
    EXPECT_EQ(reread(first)->status(), "withCustomer");
    ASSERT_TRUE(service.orders().advance(first));
    const auto done = reread(first);
    EXPECT_EQ(done->status(), "completed");
    EXPECT_TRUE(done->isCompleted().value_or(false));

    const qint64 second = placeAndStore(5, 30);
    // Cancelling a pending order succeeds, and the local copy reads deleted without a reread.
    EXPECT_EQ(cancel(second), 200);
    EXPECT_EQ(orders().orderWithId(second)->status(), "deleted");

    const qint64 third = placeAndStore(7, 20);
    // Two advances put the third order with the customer. There the service refuses cancellation
    // with 406, and the local status stays pending, the last value stored for it.
    ASSERT_TRUE(service.orders().advance(third));
    ASSERT_TRUE(service.orders().advance(third));
    EXPECT_EQ(cancel(third), 406);
    EXPECT_EQ(orders().orderWithId(third)->status(), "pending");

    // The history forgets nothing and keeps every order for this passenger.
    ORVOrderManager::clearDatabaseFromOrdersWithOwnerEmail(passenger->username());
    // The clearing wiped the local rows, so the refresh below must refill every order from the
    // server, including each one's latest status.
    ASSERT_EQ(orders().orderWithId(first), nullptr);
    bool refreshed = false;
    // false and an empty failure handler; waitFor stops once the success callback fires.
    orders().refreshOrdersSinceLastOrderOnly(false, [&refreshed] { refreshed = true; }, {});
    ASSERT_TRUE(testsupport::waitFor([&refreshed] { return refreshed; }));
    for (const qint64 id : {first, second, third}) {
        const auto stored = orders().orderWithId(id);
        ASSERT_NE(stored, nullptr) << id;
        EXPECT_EQ(stored->ownerEmail(), passenger->username());
    }
    EXPECT_EQ(orders().orderWithId(first)->status(), "completed");
    EXPECT_EQ(orders().orderWithId(second)->status(), "deleted");
    EXPECT_EQ(orders().orderWithId(third)->status(), "withCustomer");
}
