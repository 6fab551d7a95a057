// Storing order objects of the booking service, the active orders, and lenient reading.
#include "OrderServiceFixture.h"
#include "booking/BookingTesting.h"

#include "addresses/DbAddress.h"
#include "addresses/ORVAddressManager.h"
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrderPaymentType.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"

using namespace ordertest;

namespace {

// An address object as the service sends it, with fixed number and city; a null type leaves the
// Type key out entirely.
QJsonObject address(int id, const char* name, const char* type = "street") {
    QJsonObject object{{"Id", id}, {"StreetName", name}, {"StreetNumber", 4}, {"City", "Brisvane"}};
    if (type) {
        object.insert("Type", type);
    }
    return object;
}

/// An order object as the booking service sends it, picked up `pickupAgo` seconds before now.
QJsonObject orderObject(qint64 id, const char* status, qint64 pickupAgo = 0) {
    // Pickup is the virtual now minus pickupAgo, written with a +01:00 offset; pickupAgo 3601
    // gives a pickup one hour and one second ago, and -600 a pickup ten minutes ahead.
    const QDateTime pickup = kit::Clock::now().addSecs(-pickupAgo).toOffsetFromUtc(3600);
    return QJsonObject{
        {"OrderId", id},
        {"OrderDate", "2026-03-10T09:00:00+01:00"},
        {"PickupTime", pickup.toString(Qt::ISODate)},
        {"Status", status},
        {"Price", 245.0},
        {"Currency", "SEK"},
        {"From", address(11, "Storgatan")},
        {"To", address(12, "Kvarngatan")},
    };
}

// Counts every row of an entity in the shared context; a failed fetch counts as 0.
int rows(const QString& entityName) {
    return static_cast<int>(
        NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
            NSManagedObjectContext_OrvantaLibrary::sharedContext(), entityName, kit::Predicate())
            .value_or(QList<kit::ManagedObjectPtr>())
            .size());
}

// Order ids in list order; an order without an id shows as 0.
QList<qint64> ids(const QList<std::shared_ptr<DbOrder>>& orders) {
    QList<qint64> found;
    for (const auto& order : orders) {
        found << order->orderId().value_or(0);
    }
    return found;
}

} // namespace

// The second store of the same id swaps two companies for one and invoice for external payment;
// exactly one row of each kind may remain, holding the second values.
TEST_F(OrderServiceTest, AnOrderStoredTwiceKeepsOneRowWithTheLastPaymentAndCompanies) {
    QJsonObject object = orderObject(4711, "underway");
    object.insert("DeliveryCompanyInformation",
                  QJsonArray{QJsonObject{{"Name", "Taxi A"}}, QJsonObject{{"Name", "Taxi B"}}});
    object.insert("PaymentType", QJsonObject{{"Id", 32}, {"Type", "invoice"}, {"Label", "Berg Bygg AB"}});
    orders().saveOrderUsingJSONDictionary(object, kAnna, true);
    object.insert("DeliveryCompanyInformation",
                  QJsonArray{QJsonObject{{"Name", "Taxi C"}, {"VehicleId", "1042"}}});
    object.insert("PaymentType", QJsonObject{{"Id", 31}, {"Type", "external"}, {"Brand", "Visa"}});
    const auto order = orders().saveOrderUsingJSONDictionary(object, kAnna, true);

    EXPECT_EQ(rows(DbOrder::entityName()), 1);
    EXPECT_EQ(rows(DbOrderPaymentType::entityName()), 1);
    EXPECT_EQ(rows(DbDeliveryStatus::entityName()), 1);
    ASSERT_EQ(order->deliveryStatus().size(), 1);
    EXPECT_EQ(order->deliveryStatus()[0]->name(), "Taxi C");
    ASSERT_NE(order->orderPaymentType(), nullptr);
    EXPECT_EQ(order->orderPaymentType()->paymentId(), 31);
    EXPECT_TRUE(order->canRequestReceiptIfCompleted().value_or(false));
}

TEST_F(OrderServiceTest, AnOrderStoredAgainUnchangedChangesNothing) {
    QJsonObject object = orderObject(4711, "completed");
    object.insert("DeliveryCompanyInformation", QJsonArray{QJsonObject{{"Name", "Taxi A"}}});
    object.insert("PaymentType", QJsonObject{{"Id", 32}, {"Type", "invoice"}, {"Label", "Berg Bygg AB"}});
    orders().saveOrderUsingJSONDictionary(object, kAnna, true);
    kit::ManagedObjectContext& context = NSManagedObjectContext_OrvantaLibrary::sharedContext();
    // The first store must already be saved, or the hasChanges check below would see its
    // leftovers.
    ASSERT_FALSE(context.hasChanges());

    // As a list refresh stores its orders again: nothing to write, no row replaced.
    const qint64 company = orders().orderWithId(4711)->deliveryStatus()[0]->primaryKey();
    orders().saveOrderUsingJSONDictionary(object, kAnna, false);
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(orders().orderWithId(4711)->deliveryStatus()[0]->primaryKey(), company);
}

// 2147483653 is 2^31 + 5, so a qint32 cast wraps it to -2147483643; lookup must work by the full
// id and by its decimal text, and the wrapped value must find nothing.
TEST_F(OrderServiceTest, OrderIdsAboveThirtyTwoBitsFindTheirStoredRow) {
    const qint64 id = 2147483653LL;
    orders().saveOrderUsingJSONDictionary(orderObject(id, "pending"), kAnna, true);
    orders().saveOrderUsingJSONDictionary(orderObject(id, "underway"), kAnna, true);
    EXPECT_EQ(rows(DbOrder::entityName()), 1);
    ASSERT_NE(orders().orderWithId(id), nullptr);
    EXPECT_EQ(orders().orderWithId(QStringLiteral("2147483653"))->status(), "underway");
    EXPECT_EQ(orders().orderWithId(static_cast<qint64>(static_cast<qint32>(id))), nullptr);
}

// Null, a text with dots and a slash, a negative number and an array must each give nullptr, and
// none may leave a row.
TEST_F(OrderServiceTest, AnObjectWithoutAUsableOrderIdIsNotStored) {
    for (const QJsonValue& bad :
         {QJsonValue(), QJsonValue("../1"), QJsonValue(-5), QJsonValue(QJsonArray{})}) {
        QJsonObject object = orderObject(1, "pending");
        object.insert("OrderId", bad);
        EXPECT_EQ(orders().saveOrderUsingJSONDictionary(object, kAnna, true), nullptr);
    }
    EXPECT_EQ(rows(DbOrder::entityName()), 0);
}

TEST_F(OrderServiceTest, AMissingDestinationStaysAndMissingAttributesClearTheExtras) {
    bookingtest::useDownloadedTexts({{"booking_option_station_wagon", "Kombi"}});
    QJsonObject object = orderObject(4711, "pending");
    object.insert("OrderAttributes", QJsonArray{"StationWagon", "Hovercraft"});
    const auto order = orders().saveOrderUsingJSONDictionary(object, kAnna, true);
    // Only the known attribute maps to a downloaded text; the unknown one adds nothing, and the
    // expected text keeps a trailing separator.
    EXPECT_EQ(order->extras(), "Kombi, ");

    object.remove("To");
    object.remove("OrderAttributes");
    // A store without To keeps the earlier destination, while a store without OrderAttributes
    // clears extras to a null string.
    orders().saveOrderUsingJSONDictionary(object, kAnna, true);
    ASSERT_NE(order->toAddress(), nullptr);
    EXPECT_EQ(order->toAddress()->streetName(), "Kvarngatan");
    EXPECT_TRUE(order->extras().isNull());
}

// OrderDate in the object, 09:00 at +01:00, is the same instant as orderDate at 08:00 UTC. A via
// address that last travelled two days later keeps that date; one two days earlier, or one that
// never travelled, takes the order date.
TEST_F(OrderServiceTest, AViaAddressTakesTheOrderDateUnlessItTravelledLater) {
    const QDateTime orderDate(QDate(2026, 3, 10), QTime(8, 0), QTimeZone::utc());
    struct Case {
        const char* name;
        QDateTime before;
        QDateTime after;
    };
    const QDateTime later = orderDate.addDays(2);
    const QDateTime earlier = orderDate.addDays(-2);
    qint64 id = 100;
    for (const Case& row : {Case{"later", later, later}, Case{"earlier", earlier, orderDate},
                            Case{"never", QDateTime(), orderDate}}) {
        SCOPED_TRACE(row.name);
        QJsonObject object = orderObject(++id, "completed");
        object.insert("Via", address(static_cast<int>(id), "Viagatan"));
        const auto via =
            ORVAddressManager::dbAddressFromJSONDictionary(object.value("Via").toObject(), false);
        via->setLastTraveled(row.before);
        const auto order = orders().saveOrderUsingJSONDictionary(object, kAnna, true);
        ASSERT_EQ(order->viaAddress(), via);
        EXPECT_EQ(via->lastTraveled(), row.after);
    }
}

// underway counts as completed only once the pickup is more than an hour past (3599 seconds no,
// 3601 yes); pending stays open even after 90000 seconds, while searchingNewCab and completed
// count even with a pickup ten minutes ahead.
TEST_F(OrderServiceTest, TheCompletionRuleFollowsStatusAndPickup) {
    struct Case {
        const char* status;
        qint64 pickupAgo;
        bool completed;
    };
    qint64 id = 200;
    for (const Case& row : {Case{"underway", 3599, false}, Case{"underway", 3601, true},
                            Case{"pending", 90000, false}, Case{"searchingNewCab", -600, true},
                            Case{"withCustomer", 3601, true}, Case{"completed", -600, true}}) {
        SCOPED_TRACE(std::string(row.status) + " " + std::to_string(row.pickupAgo));
        const auto order =
            orders().saveOrderUsingJSONDictionary(orderObject(++id, row.status, row.pickupAgo), kAnna, true);
        EXPECT_EQ(order->isCompleted(), row.completed);
    }
}

// Without a Type key the from address is not matched to its earlier row, so each store adds one
// address row.
TEST_F(OrderServiceTest, AnAddressWithoutTypeAddsARowAtEachStore) {
    QJsonObject object = orderObject(4711, "pending");
    object.insert("From", address(11, "Storgatan", nullptr));
    orders().saveOrderUsingJSONDictionary(object, kAnna, true);
    const int afterFirst = rows(DbAddress::entityName());
    orders().saveOrderUsingJSONDictionary(object, kAnna, true);
    EXPECT_EQ(rows(DbAddress::entityName()), afterFirst + 1);
}

// A null Via gives no via address, a numeric VehicleId reads as text, a bare string PaymentType
// becomes the cash type, and a price sent as text reads as a number.
TEST_F(OrderServiceTest, KeysOfTheWrongKindAreReadLeniently) {
    QJsonObject object = orderObject(4711, "underway");
    object.insert("Via", QJsonValue::Null);
    object.insert("DeliveryCompanyInformation",
                  QJsonArray{QJsonObject{{"Name", "Taxi A"}, {"VehicleId", 1042}}});
    object.insert("PaymentType", "invoice");
    object.insert("Price", "245");
    const auto order = orders().saveOrderUsingJSONDictionary(object, kAnna, true);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->viaAddress(), nullptr);
    ASSERT_EQ(order->deliveryStatus().size(), 1);
    EXPECT_EQ(order->deliveryStatus()[0]->vehicleId(), "1042");
    EXPECT_EQ(order->orderPaymentType()->type(), ORVPaymentType::TypePayCash);
    EXPECT_EQ(order->price(), 245.0);
}

TEST_F(OrderServiceTest, NumbersBeyondTheirRangeReadAsAbsentOrSaturate) {
    // Two passenger options, the second with a value far beyond 32 bits.
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        {{"Brand", "brisvane"},
         {"PassengersOptions", QJsonArray{QJsonObject{{"Name", "1-4"}, {"Value", 4}},
                                          QJsonObject{{"Name", "many"}, {"Value", 1e20}}}}});
    struct Case {
        const char* name;
        QJsonValue eta;
        std::optional<qint64> carEta;
        QJsonValue passengers;
        QString option;
    };
    // ETA 125.7 truncates to 125; 1e300, -1e300 and the text 9.3e18 (above the qint64 maximum of
    // about 9.22e18) read as absent. Passenger value 4 picks option "1-4", while 3e9, -2147483648
    // and the text 2147483647 match no option and give an empty name.
    const Case cases[] = {
        {"in range", 125.7, 125, 4, "1-4"},
        {"above 64 and 32 bits", 1e300, std::nullopt, 3e9, ""},
        {"below 64 and 32 bits", -1e300, std::nullopt, -2147483648.0, ""},
        {"texts", "9.3e18", std::nullopt, "2147483647", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject object = orderObject(4711, "underway");
        object.insert("VehicleETA", c.eta);
        object.insert("PassengersOption", c.passengers);
        const auto order = orders().saveOrderUsingJSONDictionary(object, kAnna, true);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->carEta(), c.carEta);
        EXPECT_EQ(order->passengersOption(), c.option);
    }
}

// Pickups at most 10800 seconds past count: order 1 at 10801 drops out and order 2 at exactly
// 10800 stays. Orders 4 and 6 fall out by status, 5 belongs to another owner, and 7 by the status
// changed below.
TEST_F(OrderServiceTest, ActiveOrdersArePendingOrRunningPickedUpAtMostThreeHoursAgo) {
    orders().saveOrderUsingJSONDictionary(orderObject(1, "pending", 10801), kAnna, true);
    orders().saveOrderUsingJSONDictionary(orderObject(2, "pending", 10800), kAnna, true);
    orders().saveOrderUsingJSONDictionary(orderObject(3, "pending", -600), kAnna, true);
    orders().saveOrderUsingJSONDictionary(orderObject(4, "deleted", -600), kAnna, true);
    orders().saveOrderUsingJSONDictionary(orderObject(5, "pending", -900), "bert@brisvane.se", true);
    orders().saveOrderUsingJSONDictionary(orderObject(6, "completed", -600), kAnna, true);
    const auto deleted = orders().saveOrderUsingJSONDictionary(orderObject(7, "pending", -600), kAnna, true);
    // Changed in memory only, without a new store; the query is expected to see this status.
    deleted->setStatus("deleted");

    EXPECT_EQ(ids(orders().activeOrdersForCurrentUserSortedAscending()), (QList<qint64>{2, 3}));
    EXPECT_EQ(orders().userActiveOrderCount(), 2);
    EXPECT_TRUE(orders().userHasActiveBookings());

    // With neither a signed-in nor an anonymous user, the list is empty.
    ORVUserManager::sharedManager().clearAuthenticatedUser();
    ORVUserManager::sharedManager().clearAnonymousUser();
    EXPECT_TRUE(orders().activeOrdersForCurrentUserSortedAscending().isEmpty());
}

// An apostrophe in the owner email must not break matching: only that user's order is listed, and
// clearing by that email removes just its row.
TEST_F(OrderServiceTest, AUserNameWithAnApostropheMatchesItsOwnOrders) {
    const QString obrien = QStringLiteral("o'brien@brisvane.se");
    signIn(obrien, kAnnaPassword);
    orders().saveOrderUsingJSONDictionary(orderObject(1, "pending", -600), obrien, true);
    orders().saveOrderUsingJSONDictionary(orderObject(2, "pending", -600), kAnna, true);
    EXPECT_EQ(ids(orders().activeOrdersForCurrentUserSortedAscending()), (QList<qint64>{1}));
    ORVOrderManager::clearDatabaseFromOrdersWithOwnerEmail(obrien);
    EXPECT_EQ(rows(DbOrder::entityName()), 1);
}
