// What the list refresh does with answers that are not the list of orders it expects: anything
// but a list fails and leaves the stored orders as they were; a list is read leniently, element
// by element and value by value.
#include "OrderServiceFixture.h"

#include "addresses/DbAddress.h"
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrderPaymentType.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"

#include <functional>

using namespace ordertest;

namespace {

// Every address built here has Id 101 and differs only in its street number.
QJsonObject storgatan(int number) {
    return QJsonObject{{"Id", 101},
                       {"StreetName", "Storgatan"},
                       {"StreetNumber", number},
                       {"City", "Stockholm"},
                       {"Type", "street"}};
}

/// A finished trip as the service lists it, with one handling company and a card.
QJsonObject trip(qint64 id) {
    // A completed order with exactly one handling company, which the failure cases later check as
    // a delivery status count of one.
    return QJsonObject{
        {"OrderId", id},
        {"OrderDate", "2026-03-09T08:00:00+01:00"},
        {"PickupTime", "2026-03-09T08:30:00+01:00"},
        {"Status", "completed"},
        {"CanCancel", false},
        {"Price", 245.0},
        {"Currency", "SEK"},
        {"VehicleETA", 0},
        {"From", storgatan(3)},
        {"To", storgatan(12)},
        {"OrderAttributes", QJsonArray{"StationWagon"}},
        {"PaymentType",
         QJsonObject{{"Id", 31}, {"Type", "external"}, {"Brand", "Visa"}, {"LastFour", "4242"}}},
        {"DeliveryCompanyInformation",
         QJsonArray{QJsonObject{{"Name", "Taxi Stockholm"}, {"PhoneNr", "+46 8-150 000"}}}},
    };
}

// Returns -1 when the count fails, so a failed count is never mistaken for an empty table.
qint64 rows(const QString& entityName) {
    return NSManagedObjectContext_OrvantaLibrary::sharedContext()
        .countForFetchRequest(kit::FetchRequest(entityName))
        .value_or(-1);
}

} // namespace

class HistoryAnswer : public OrderServiceTest {
protected:
    /// Stores trips 4711 and 4712 through a first refresh.
    void SetUp() override {
        OrderServiceTest::SetUp();
        // Queues the reply for the next GET of "booking".
        service.script("GET", "booking", sim::Reply::json(QJsonArray{trip(4711), trip(4712)}));
        // An ASSERT in SetUp stops the test before its body runs.
        ASSERT_EQ(refresh(false).successes, 1);
        ASSERT_EQ(rows(DbOrder::entityName()), 2);
    }

    /// Answers the next list refresh with `reply` and refreshes.
    Outcome answer(const sim::Reply& reply) {
        // The reply is queued only for this refresh.
        service.script("GET", "booking", reply);
        return refresh(false);
    }
};

TEST_F(HistoryAnswer, AnythingButAListFailsAndKeepsTheStoredOrders) {
    // Would turn 4711 back to pending if it were read; each case wraps it in a shape other than a
    // plain list.
    const QJsonArray changed{QJsonObject{{"OrderId", 4711}, {"Status", "pending"}}};
    const struct {
        const char* name;
        sim::Reply reply;
    } cases[] = {
        {"an object holding the list", sim::Reply::json(QJsonObject{{"Orders", changed}})},
        {"a single order", sim::Reply::json(changed[0].toObject())},
        {"a page", sim::Reply::raw("<html><body>Bad gateway</body></html>", "text/html")},
        {"cut-off JSON", sim::Reply::raw(R"([{"OrderId": 4711, "Status": "pen)", "application/json")},
        {"a bare number", sim::Reply::raw("4711", "application/json")},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Created per row, so it collects only notifications of that name posted during this
        // refresh.
        Posted broadcasts(ORVOrderManager::UserHasActiveBookingsChangedNotification);
        const Outcome outcome = answer(row.reply);
        // One failure and no success, with an error attached.
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_TRUE(outcome.error.has_value());
        EXPECT_TRUE(broadcasts.notifications.isEmpty());
        // Stored orders, their status and their delivery rows stay as they were.
        EXPECT_EQ(rows(DbOrder::entityName()), 2);
        EXPECT_EQ(orders().orderWithId(4711)->status(), "completed");
        EXPECT_EQ(orders().orderWithId(4711)->deliveryStatus().size(), 1);
        // Nothing is left unsaved, so the failed answer leaves no partial edits.
        EXPECT_FALSE(NSManagedObjectContext_OrvantaLibrary::sharedContext().hasChanges());
    }
}

TEST_F(HistoryAnswer, ElementsThatAreNoOrdersAreSkippedAndTheRestStored) {
    QJsonObject fractionalId = trip(4720);
    fractionalId.insert("OrderId", 4720.5);
    QJsonObject negativeId = trip(4721);
    negativeId.insert("OrderId", -4721);
    QJsonObject textId = trip(4722);
    textId.insert("OrderId", "4722");
    // The null, the nested array, the string, the bare number, the bool, the fractional id and the
    // negative id are all skipped; the id given as text "4722" is accepted, and 4713 is stored.
    // With 4711 and 4712 kept, that makes four orders, and the nested 4730 is never stored.
    const Outcome outcome =
        answer(sim::Reply::json(QJsonArray{QJsonValue(), QJsonArray{trip(4730)}, "4731", 4732, true,
                                           fractionalId, negativeId, textId, trip(4713)}));
    // Skipped elements do not fail the refresh.
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(rows(DbOrder::entityName()), 4);
    // Orders the answer leaves out stay stored.
    EXPECT_NE(orders().orderWithId(4711), nullptr);
    EXPECT_NE(orders().orderWithId(4722), nullptr);
    EXPECT_NE(orders().orderWithId(4713), nullptr);
    EXPECT_EQ(orders().orderWithId(4730), nullptr);
}

TEST_F(HistoryAnswer, AnOrderListedTwiceIsStoredOnceAsListedLast) {
    QJsonObject later = trip(4711);
    later.insert("DeliveryCompanyInformation",
                 QJsonArray{QJsonObject{{"Name", "Taxi Kurir"}}, QJsonObject{{"Name", "Taxi 020"}}});
    later.insert("PaymentType", QJsonObject{{"Id", 32}, {"Type", "invoice"}, {"Label", "Berg Bygg AB"}});
    // 4711 appears twice; the second entry carries two companies and an invoice payment.
    ASSERT_EQ(answer(sim::Reply::json(QJsonArray{trip(4711), later})).successes, 1);
    EXPECT_EQ(rows(DbOrder::entityName()), 2);
    // 4712 keeps its card and 4711 now holds the invoice, and 4712's one company plus 4711's two
    // make three delivery rows, so nothing from 4711's first listing remains.
    EXPECT_EQ(rows(DbOrderPaymentType::entityName()), 2);
    EXPECT_EQ(rows(DbDeliveryStatus::entityName()), 3);
    const auto order = orders().orderWithId(4711);
    ASSERT_EQ(order->deliveryStatus().size(), 2);
    EXPECT_EQ(order->deliveryStatus()[0]->name(), "Taxi Kurir");
    EXPECT_EQ(order->orderPaymentType()->type(), "invoice");
}

TEST_F(HistoryAnswer, MistypedValuesAreReadLeniently) {
    using Check = std::function<void(const DbOrder&)>;
    const struct {
        const char* key;
        QJsonValue value;
        Check check;
    } cases[] = {
        {"Price", "245.50", [](const DbOrder& order) { EXPECT_EQ(order.price(), 245.5); }},
        {"Price", QJsonObject{{"Amount", 245}},
         [](const DbOrder& order) { EXPECT_EQ(order.price(), std::nullopt); }},
        {"VehicleETA", "12", [](const DbOrder& order) { EXPECT_EQ(order.carEta(), 12); }},
        {"CanCancel", "true", [](const DbOrder& order) { EXPECT_EQ(order.canCancel(), true); }},
        {"CanCancel", QJsonArray{}, [](const DbOrder& order) { EXPECT_EQ(order.canCancel(), false); }},
        {"Status", 3,
         [](const DbOrder& order) {
             // A numeric status is stored as its text, and both it and a null status count as
             // completed.
             EXPECT_EQ(order.status(), "3");
             EXPECT_EQ(order.isCompleted(), true);
         }},
        {"Status", QJsonValue(),
         [](const DbOrder& order) {
             EXPECT_TRUE(order.status().isNull());
             EXPECT_EQ(order.isCompleted(), true);
         }},
        {"PickupTime", 20260309,
         [](const DbOrder& order) {
             // A number is not read as a time: the pickup time is invalid and no zone text is
             // kept.
             EXPECT_FALSE(order.pickupTime().isValid());
             EXPECT_TRUE(order.pickupTimeZoneString().isNull());
         }},
        {"PickupTime", "yesterday", [](const DbOrder& order) { EXPECT_FALSE(order.pickupTime().isValid()); }},
        {"Comment", 42, [](const DbOrder& order) { EXPECT_EQ(order.driverMessage(), "42"); }},
        {"To", "Storgatan 12",
         [](const DbOrder& order) {
             // A plain text address is still read into an address whose street number is 12.
             ASSERT_NE(order.toAddress(), nullptr);
             EXPECT_EQ(order.toAddress()->streetNumber(), 12);
         }},
        {"Via", QJsonArray{storgatan(5)},
         [](const DbOrder& order) { EXPECT_EQ(order.viaAddress(), nullptr); }},
        {"OrderAttributes", "StationWagon",
         [](const DbOrder& order) { EXPECT_TRUE(order.extras().isEmpty()); }},
        {"PaymentType", "card",
         [](const DbOrder& order) {
             ASSERT_NE(order.orderPaymentType(), nullptr);
             // A bare string payment becomes type "paycash", and no receipt can be requested for
             // it.
             EXPECT_EQ(order.orderPaymentType()->type(), "paycash");
             EXPECT_EQ(order.canRequestReceiptIfCompleted(), false);
         }},
        {"DeliveryCompanyInformation", QJsonObject{{"Name", "Taxi Kurir"}},
         [](const DbOrder& order) { EXPECT_TRUE(order.deliveryStatus().isEmpty()); }},
        {"DeliveryCompanyInformation",
         QJsonArray{5, "Taxi 020", QJsonValue(), QJsonObject{{"Name", "Taxi Kurir"}}},
         [](const DbOrder& order) {
             // Only the element that is an object with a name becomes a delivery status.
             ASSERT_EQ(order.deliveryStatus().size(), 1);
             EXPECT_EQ(order.deliveryStatus()[0]->name(), "Taxi Kurir");
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.key) + " = " +
                     QJsonDocument(QJsonArray{row.value}).toJson(QJsonDocument::Compact).toStdString());
        QJsonObject mistyped = trip(4711);
        // Replaces the one key in an otherwise complete trip, so each case tests a single mistyped
        // value.
        mistyped.insert(QLatin1String(row.key), row.value);
        const Outcome outcome = answer(sim::Reply::json(QJsonArray{mistyped, trip(4712)}));
        ASSERT_EQ(outcome.successes, 1);
        EXPECT_EQ(rows(DbOrder::entityName()), 2);
        const auto order = orders().orderWithId(4711);
        ASSERT_NE(order, nullptr);
        row.check(*order);
        // The owner email is still set after the lenient read.
        EXPECT_EQ(order->ownerEmail(), kAnna);
        EXPECT_FALSE(NSManagedObjectContext_OrvantaLibrary::sharedContext().hasChanges());
    }
}

TEST_F(HistoryAnswer, AnAddressOfSeveralOrdersIsStoredOnceWithWhatTheLastOneSays) {
    QJsonObject first = trip(4713);
    first.insert("To", storgatan(40));
    QJsonObject second = trip(4714);
    QJsonObject placed = storgatan(40);
    placed.insert("SubType", "entrance");
    placed.insert("Latitude", 59.334);
    placed.insert("Longitude", 18.063);
    second.insert("From", placed);
    // Counted first, because the setup refresh already stored addresses.
    const qint64 addressesBefore = rows(DbAddress::entityName());
    ASSERT_EQ(answer(sim::Reply::json(QJsonArray{first, second})).successes, 1);
    // Both orders refer to one new address row.
    EXPECT_EQ(rows(DbAddress::entityName()), addressesBefore + 1);
    const auto address = orders().orderWithId(4713)->toAddress();
    ASSERT_NE(address, nullptr);
    // Both orders share the same stored object, not two equal copies.
    EXPECT_EQ(address, orders().orderWithId(4714)->fromAddress());
    // The extra fields from the later listing, its subtype and latitude, end up on the shared
    // address.
    EXPECT_EQ(address->subType(), "entrance");
    EXPECT_EQ(address->latitude(), 59.334);
}
