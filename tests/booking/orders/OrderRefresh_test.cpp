// Re-reading an order, the car's position, the list refresh with its throttles, and cancelling.
#include "OrderServiceFixture.h"

#include "booking/BookingTesting.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVSignOutController.h"
#include "kit/foundation/UserDefaults.h"

using namespace ordertest;

namespace {

// Builds an order the way the service sends it: PickupTime is the test clock's now at offset
// +01:00 in ISO form, OrderDate can be chosen by the date tests, and both addresses are streets in
// the same city.
QJsonObject orderObject(qint64 id, const char* status, const char* orderDate = "2026-03-10T13:00:00+01:00") {
    return QJsonObject{
        {"OrderId", id},
        {"OrderDate", orderDate},
        {"PickupTime", kit::Clock::now().toOffsetFromUtc(3600).toString(Qt::ISODate)},
        {"Status", status},
        {"Price", 245.0},
        {"Currency", "SEK"},
        {"From", QJsonObject{{"Id", 101},
                             {"StreetName", "Storgatan"},
                             {"StreetNumber", 3},
                             {"City", "Brisvane"},
                             {"Type", "street"}}},
        {"To", QJsonObject{{"Id", 103},
                           {"StreetName", "Storgatan"},
                           {"StreetNumber", 12},
                           {"City", "Brisvane"},
                           {"Type", "street"}}},
    };
}

// Counts every stored DbOrder, whatever its owner; a fetch that yields no list counts as zero.
int storedOrders() {
    return static_cast<int>(
        NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
            NSManagedObjectContext_OrvantaLibrary::sharedContext(), DbOrder::entityName(), kit::Predicate())
            .value_or(QList<kit::ManagedObjectPtr>())
            .size());
}

} // namespace

class OrderRefresh : public OrderServiceTest {
protected:
    // Counts the GET requests the sim recorded for "booking", which is the order list.
    int listRequests() const { return static_cast<int>(service.requests("GET", "booking").size()); }
    QByteArray ifModifiedSince() const {
        // Without any list request this reads from an empty Request, so the header comes back
        // empty.
        return service.lastRequest("GET", "booking").value_or(sim::Request{}).header("If-Modified-Since");
    }
    /// Lets every request in flight end.
    static void settle() {
        EXPECT_TRUE(waitUntilIdle());
        testsupport::processEvents();
    }
};

TEST_F(OrderRefresh, OfTwoQuickRereadsOnlyTheSecondStoresAndCallsBack) {
    service.orders().add(orderObject(4711, "pending"));
    Outcome first;
    Outcome second;
    // Both rereads go out back to back for the same order; only the second one may end.
    orders().updateOrder(4711, first.read(), first.failed());
    orders().updateOrder(4711, second.read(), second.failed());
    // Only the second is waited for, and settle then gives the first every chance to call back.
    ASSERT_TRUE(second.wait());
    settle();
    EXPECT_EQ(second.successes, 1);
    // The earlier reread never calls back and stores nothing, so the store holds one order.
    EXPECT_FALSE(first.ended());
    ASSERT_NE(second.stored, nullptr);
    // The stored order belongs to kAnna, the passenger for whom the reread was made.
    EXPECT_EQ(second.stored->ownerEmail(), kAnna);
    EXPECT_EQ(storedOrders(), 1);
}

TEST_F(OrderRefresh, ARereadAnswerThatIsNoOrderFailsAndStoresNothing) {
    // Each reply fails to be an order: OrderId missing, OrderId not a number, an order wrapped in
    // an array, and an empty body.
    for (const sim::Reply& reply :
         {sim::Reply::json(QJsonObject{{"Status", "pending"}}),
          sim::Reply::json(QJsonObject{{"OrderId", "x"}, {"Status", "pending"}}),
          sim::Reply::json(QJsonArray{orderObject(4711, "pending")}), sim::Reply::empty(200)}) {
        service.script("GET", "booking/4711", reply);
        const Outcome outcome = reread(4711);
        EXPECT_EQ(outcome.failures, 1);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->code, ORVOrderManager::InvalidOrderReplyError);
    }
    // None of the four failures left anything in the store.
    EXPECT_EQ(storedOrders(), 0);
}

TEST_F(OrderRefresh, TheCarPositionIsReadLeniently) {
    struct Case {
        const char* name;
        QJsonObject reply;
        qint32 eta;
        qint32 vehicleId;
        double latitude;
        double longitude;
    };
    // Numbers and numeric texts give the same kind of result; an empty reply gives eta -1 and
    // zeros for vehicle and position.
    const QList<Case> cases{
        {"numbers",
         {{"VehicleETA", 120}, {"VehicleId", 77}, {"Latitude", 59.3}, {"Longitude", 18.1}},
         120,
         77,
         59.3,
         18.1},
        {"texts",
         {{"VehicleETA", "90"}, {"VehicleId", "78"}, {"Latitude", "59.5"}, {"Longitude", "18.5"}},
         90,
         78,
         59.5,
         18.5},
        {"nothing", {}, -1, 0, 0, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        service.script("GET", "vehicleevent/4711", sim::Reply::json(row.reply));
        // Stays empty until the success callback runs, which is what the wait below checks for.
        std::optional<std::tuple<qint32, qint32, double, double>> car;
        // No failure callback is given, so only a success can fill the tuple.
        orders().updateOrderForMap(4711, QGeoCoordinate(59.0, 18.0),
                                   [&car](qint32 eta, qint32 vehicleId, double latitude, double longitude) {
                                       car = std::make_tuple(eta, vehicleId, latitude, longitude);
                                   },
                                   {});
        // The request is asynchronous, so the check must wait for the callback before reading the
        // tuple.
        ASSERT_TRUE(testsupport::waitFor([&car] { return car.has_value(); }));
        EXPECT_EQ(*car, std::make_tuple(row.eta, row.vehicleId, row.latitude, row.longitude));
    }
}

TEST_F(OrderRefresh, TheListAsksFromADayBeforeTheNewestCompletedOrder) {
    // Order 3 is later but still pending, and order 4 is later but belongs to another owner, so
    // neither counts as the newest completed order.
    orders().saveOrderUsingJSONDictionary(orderObject(1, "completed", "2026-03-01T12:00:00+00:00"), kAnna,
                                          true);
    orders().saveOrderUsingJSONDictionary(orderObject(2, "completed", "2026-03-10T13:00:00+01:00"), kAnna,
                                          true);
    orders().saveOrderUsingJSONDictionary(orderObject(3, "pending", "2026-03-10T18:00:00+01:00"), kAnna,
                                          true);
    orders().saveOrderUsingJSONDictionary(orderObject(4, "completed", "2026-03-12T12:00:00+00:00"),
                                          "bert@brisvane.se", true);
    ASSERT_EQ(refresh(true).successes, 1);
    // The newest completed order of kAnna is order 2 at 13:00 +01:00, which is 12:00 GMT; one day
    // earlier, written as an HTTP date, gives this header.
    EXPECT_EQ(ifModifiedSince(), "Mon, 09 Mar 2026 12:00:00 GMT");
}

TEST_F(OrderRefresh, WithoutACompletedOrderTheListAsksForAllOrAYearBack) {
    ASSERT_EQ(refresh(true).successes, 1);
    // Without a completed order, refresh(true) sends no If-Modified-Since at all and so asks for
    // every order.
    EXPECT_TRUE(ifModifiedSince().isEmpty());
    ASSERT_EQ(refresh(false).successes, 1);
    // refresh(false) asks from one year before the test clock instead.
    EXPECT_EQ(ifModifiedSince(), "Mon, 10 Mar 2025 12:00:00 GMT");
}

TEST_F(OrderRefresh, TheListIsStoredForThePassengerWhoWasCurrentWhenAsked) {
    service.orders().add(orderObject(4711, "pending"));
    service.orders().add(orderObject(4712, "completed"));
    Posted broadcasts(ORVOrderManager::UserHasActiveBookingsChangedNotification);
    Outcome outcome;
    orders().refreshOrdersSinceLastOrderOnly(true, outcome.done(), outcome.failed());
    // Another passenger signs in while the list is still in flight.
    signIn(QStringLiteral("bert@brisvane.se"), kAnnaPassword);
    ASSERT_TRUE(outcome.wait());
    ASSERT_EQ(outcome.successes, 1);
    // Both orders still go to kAnna, who was current when the list was requested.
    EXPECT_EQ(orders().orderWithId(4711)->ownerEmail(), kAnna);
    EXPECT_EQ(orders().orderWithId(4712)->ownerEmail(), kAnna);
    // One refresh gives exactly one broadcast.
    EXPECT_EQ(broadcasts.notifications.size(), 1);
}

TEST_F(OrderRefresh, AListSkipsElementsThatAreNoOrdersAndAnythingButAListFails) {
    service.script(
        "GET", "booking",
        sim::Reply::json(QJsonArray{orderObject(4711, "pending"), QJsonObject{{"Status", "pending"}}, "4712",
                                    QJsonObject{{"OrderId", "../1"}}, orderObject(4713, "completed")}));
    ASSERT_EQ(refresh(true).successes, 1);
    EXPECT_EQ(storedOrders(), 2);

    // A single object instead of a list fails the refresh, and nothing is stored or broadcast.
    service.script("GET", "booking", sim::Reply::json(orderObject(4714, "pending")));
    Posted broadcasts(ORVOrderManager::UserHasActiveBookingsChangedNotification);
    const Outcome failed = refresh(true);
    EXPECT_EQ(failed.failures, 1);
    EXPECT_EQ(storedOrders(), 2);
    EXPECT_TRUE(broadcasts.notifications.isEmpty());

    // An empty 200 body counts as a successful refresh and broadcasts.
    service.script("GET", "booking", sim::Reply::empty(200));
    EXPECT_EQ(refresh(true).successes, 1);
    EXPECT_EQ(broadcasts.notifications.size(), 1);
}

TEST_F(OrderRefresh, WithoutAPassengerNothingIsAskedForOrStored) {
    ORVUserManager::sharedManager().clearAuthenticatedUser();
    ASSERT_EQ(ORVUserManager::sharedManager().currentUser(), nullptr);
    service.orders().add(orderObject(4711, "pending"));

    const Outcome refreshed = refresh(true);
    EXPECT_EQ(refreshed.failures, 1);
    ASSERT_TRUE(refreshed.error.has_value());
    // The refresh fails with NoPassengerError instead of asking the service.
    EXPECT_EQ(refreshed.error->code, ORVOrderManager::NoPassengerError);
    // With no passenger, the count check sends no list request and sets no stamp, so the first
    // check after a sign-in asks at once.
    orders().userActiveOrderCount();
    settle();
    EXPECT_EQ(listRequests(), 0);
    EXPECT_FALSE(orders().lastUserHasActiveOrderCheckDate().has_value()) << "the next check asks";

    // Whatever reaches the store without an owner is not stored.
    EXPECT_TRUE(orders().saveOrdersUsingJSONList(QJsonArray{orderObject(4711, "pending")}, QString()));
    // A single order is refused for both a null owner and an empty one.
    EXPECT_EQ(orders().saveOrderUsingJSONDictionary(orderObject(4712, "pending"), QString(), true), nullptr);
    EXPECT_EQ(orders().saveOrderUsingJSONDictionary(orderObject(4713, "pending"), QStringLiteral(""), true),
              nullptr);
    EXPECT_EQ(storedOrders(), 0);

    // After signing in, the next count check asks, and the order is stored for kAnna.
    signIn(kAnna, kAnnaPassword);
    orders().userActiveOrderCount();
    settle();
    EXPECT_EQ(listRequests(), 1);
    EXPECT_EQ(orders().orderWithId(4711)->ownerEmail(), kAnna);
}

TEST_F(OrderRefresh, ALaunchRefreshAskedBeforeThereIsAnAccountRunsOnceItIsKnown) {
    ORVUserManager& users = ORVUserManager::sharedManager();
    // The first launch registers the anonymous account; the second, after an anonymous booking,
    // only reads that account back.
    for (const bool readBack : {false, true}) {
        SCOPED_TRACE(readBack ? "read back" : "registered");
        // Each round starts from scratch: no accounts, no stamp and no recorded requests.
        users.clearAuthenticatedUser();
        users.clearAnonymousUser();
        orders().setLastUserHasActiveOrderCheckDate(std::nullopt);
        service.clearRequests();
        // The anonymous name is read before the account exists; the deferred list request must
        // later use this name.
        const QString name = users.anonymousUserName();
        // When the flag is set, registerAnonymousUser reads the existing account back instead of
        // POSTing a new one, as the user request count below shows.
        kit::UserDefaults::standardUserDefaults().setBool(readBack,
                                                          ORVUserManager::HasDoneAnonymousBookingKey);
        ASSERT_EQ(users.currentUser(), nullptr);

        // The booking screen appears before the account is there.
        orders().refreshFromRemoteIfTimeoutOrHasActiveBooking();
        settle();
        EXPECT_EQ(listRequests(), 0);

        Outcome account;
        users.registerAnonymousUser([&account](const std::shared_ptr<ORVUser>&) { ++account.successes; },
                                    account.failed());
        ASSERT_TRUE(account.wait());
        ASSERT_EQ(account.successes, 1);
        EXPECT_EQ(service.requests("POST", "user").size(), readBack ? 0u : 1u);
        settle();
        // The refresh asked for before the account existed runs once the account is known.
        EXPECT_EQ(listRequests(), 1) << "the launch's refresh ran";
        EXPECT_EQ(service.lastRequest("GET", "booking").value_or(sim::Request{}).query.value("u"), name);

        // It ran once: the next account update asks for nothing more.
        Outcome update;
        // A later account update adds no list request, so the deferred refresh runs only once.
        users.updateUserFromAPI(users.currentUser(), false, QString(), nullptr, update.failed());
        settle();
        EXPECT_EQ(listRequests(), 1);
    }
}

TEST_F(OrderRefresh, TheCountChecksAtMostEveryThreeMinutes) {
    // The first check asks and sets the stamp; after 179 s no new request goes out, and after 181
    // s a second one does.
    orders().userActiveOrderCount();
    settle();
    testsupport::advance(179);
    orders().userActiveOrderCount();
    settle();
    EXPECT_EQ(listRequests(), 1);
    testsupport::advance(2);
    orders().userActiveOrderCount();
    settle();
    EXPECT_EQ(listRequests(), 2);
}

TEST_F(OrderRefresh, ASignInOrOutChecksAtOnce) {
    orders().userActiveOrderCount();
    settle();
    // A sign-in or sign-out notification triggers a check at once, whatever the stamp says.
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVSignOutController::UserSignedInOrOutNotification);
    settle();
    EXPECT_EQ(listRequests(), 2);
    // That check set the stamp again, so a count call right after it asks for nothing.
    orders().userActiveOrderCount();
    settle();
    EXPECT_EQ(listRequests(), 2);
}

TEST_F(OrderRefresh, AFailedRefreshClearsTheStamp) {
    service.script("GET", "booking", sim::Reply::message(500, QStringLiteral("Down")));
    orders().userActiveOrderCount();
    settle();
    // A failed check clears the stamp instead of setting it, so the next call asks at once.
    EXPECT_FALSE(orders().lastUserHasActiveOrderCheckDate().has_value());
    orders().userActiveOrderCount();
    settle();
    EXPECT_EQ(listRequests(), 2);
    // The second check asked again and left a stamp behind.
    EXPECT_TRUE(orders().lastUserHasActiveOrderCheckDate().has_value());
}

TEST_F(OrderRefresh, AStampLaterThanNowCountsAsNone) {
    // A stamp an hour in the future is treated as no stamp: the check asks, and the stamp becomes
    // the test clock's now.
    orders().setLastUserHasActiveOrderCheckDate(kit::Clock::now().addSecs(3600));
    orders().checkIfUserHasActiveBookingsAndBroadcastIfStateHasChanged();
    settle();
    EXPECT_EQ(listRequests(), 1);
    EXPECT_EQ(orders().lastUserHasActiveOrderCheckDate(), kit::Clock::now());
}

TEST_F(OrderRefresh, ActiveOrdersRefreshMoreOften) {
    // Without active orders: the 180 s rule.
    orders().refreshFromRemoteIfTimeoutOrHasActiveBooking();
    settle();
    orders().refreshFromRemoteIfHasActiveBookingAndTimeoutIsReached();
    testsupport::advance(180);
    orders().refreshFromRemoteIfTimeoutOrHasActiveBooking();
    settle();
    EXPECT_EQ(listRequests(), 1);
    testsupport::advance(1);
    orders().refreshFromRemoteIfTimeoutOrHasActiveBooking();
    settle();
    EXPECT_EQ(listRequests(), 2);

    // With an active order: always, and the 60 s rule.
    orders().saveOrderUsingJSONDictionary(orderObject(4711, "pending"), kAnna, true);
    orders().refreshFromRemoteIfTimeoutOrHasActiveBooking();
    settle();
    EXPECT_EQ(listRequests(), 3);
    // The has-active variant waits more than 60 s: at +60 it is still held back, and at +61 it
    // asks.
    testsupport::advance(60);
    orders().refreshFromRemoteIfHasActiveBookingAndTimeoutIsReached();
    settle();
    EXPECT_EQ(listRequests(), 3);
    testsupport::advance(1);
    orders().refreshFromRemoteIfHasActiveBookingAndTimeoutIsReached();
    settle();
    EXPECT_EQ(listRequests(), 4);
}

TEST_F(OrderRefresh, ACancelWithoutCallbackMarksTheOrderDeletedOnly) {
    service.orders().add(orderObject(4711, "pending"));
    const auto order = orders().saveOrderUsingJSONDictionary(orderObject(4711, "pending"), kAnna, true);
    Posted broadcasts(ORVOrderManager::UserHasActiveBookingsChangedNotification);
    // Without callbacks, the cancel sends DELETE and only marks the order.
    orders().cancelOrder(order, nullptr, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&order] { return order->status() == "deleted"; }));
    EXPECT_EQ(sent().last(), "DELETE booking/4711");
    // The mark waits for the next save of the store.
    EXPECT_TRUE(NSManagedObjectContext_OrvantaLibrary::sharedContext().hasChanges());
    // Without callbacks, no refund analytics are sent and nothing is broadcast.
    EXPECT_TRUE(hits(kit::AnalyticsFields::TransactionHit).isEmpty());
    EXPECT_TRUE(broadcasts.notifications.isEmpty());
}

TEST_F(OrderRefresh, ACancelSendsTheRefundAndBroadcasts) {
    // The downloaded pay-in-car text is English, yet the item name below keeps the fixed Swedish
    // label, so the refund report does not use downloaded texts.
    bookingtest::useDownloadedTexts({{"payment_type_pay_in_car", "Pay in car"}});
    QJsonObject object = orderObject(4711, "pending");
    object.insert("Via", QJsonObject{{"Id", 102},
                                     {"StreetName", "Kvarngatan"},
                                     {"StreetNumber", 1},
                                     {"City", "Brisvane"},
                                     {"Type", "street"}});
    // Worked prices: 245.7 gives revenue -245, the negated whole part, and tax -(245.7 -
    // 245.7/1.06), about -13.91.
    object.insert("Price", 245.7);
    service.orders().add(object);
    const auto order = orders().saveOrderUsingJSONDictionary(object, kAnna, true);
    Posted broadcasts(ORVOrderManager::UserHasActiveBookingsChangedNotification);
    Outcome outcome;
    orders().cancelOrder(order, outcome.done(), outcome.failed());
    ASSERT_TRUE(outcome.wait());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(order->status(), "deleted");
    ASSERT_EQ(broadcasts.notifications.size(), 1);
    // The broadcast carries a map whose "userHasActiveBookingsChanged" entry reads 0.
    EXPECT_EQ(broadcasts.notifications[0].object.toMap().value("userHasActiveBookingsChanged").toUInt(), 0u);

    ASSERT_EQ(hits(kit::AnalyticsFields::TransactionHit).size(), 1);
    const kit::AnalyticsHit transaction = hits(kit::AnalyticsFields::TransactionHit)[0];
    EXPECT_EQ(transaction.value(kit::AnalyticsFields::TransactionId), "4711");
    EXPECT_EQ(transaction.value(kit::AnalyticsFields::TransactionRevenue).toDouble(), -245);
    EXPECT_NEAR(transaction.value(kit::AnalyticsFields::TransactionTax).toDouble(), -(245.7 - 245.7 / 1.06),
                1e-6);
    EXPECT_EQ(transaction.value(kit::AnalyticsFields::CurrencyCode), "SEK");
    const kit::AnalyticsHit item = hits(kit::AnalyticsFields::ItemHit)[0];
    EXPECT_EQ(item.value(kit::AnalyticsFields::ItemName), "Avbokning: Betala i bil");
    // The refund appears as a quantity of -1.
    EXPECT_EQ(item.value(kit::AnalyticsFields::ItemQuantity), "-1");
    // The category joins from, via and to with " -> ", so the via address adds a second separator
    // and names Kvarngatan.
    EXPECT_EQ(item.value(kit::AnalyticsFields::ItemCategory).count(" -> "), 2);
    EXPECT_TRUE(item.value(kit::AnalyticsFields::ItemCategory).contains("Kvarngatan"));
    EXPECT_TRUE(kit::WebAnalytics::sharedInstance().queuedHits().isEmpty());
}

TEST_F(OrderRefresh, ARefusedCancelLeavesTheOrderUnchanged) {
    // For an order in status withCustomer the sim refuses the cancel with 406.
    service.orders().add(orderObject(4711, "withCustomer"));
    const auto order = orders().saveOrderUsingJSONDictionary(orderObject(4711, "withCustomer"), kAnna, true);
    Outcome outcome;
    orders().cancelOrder(order, outcome.done(), outcome.failed());
    ASSERT_TRUE(outcome.wait());
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.status, 406);
    // The refused cancel leaves the local status unchanged and sends no refund analytics.
    EXPECT_EQ(order->status(), "withCustomer");
    EXPECT_TRUE(hits(kit::AnalyticsFields::TransactionHit).isEmpty());
}
