/*
 * Tests the fetch helpers from NSManagedObjectContext_OrvantaLibrary against the shared store
 * context. The fixture's order helper inserts a DbOrder with an id, an owner, a completion flag
 * and a pickup time counted in hours from kMorning. orderIds flattens a fetch into its orderId
 * values. Each test builds requests with fetchRequestForEntityName,
 * fetchRequestForEntitiesWithName, fetchOneEntityWithName or fetchAllEntitiesWithName, then checks
 * which rows come back and in what order. Results over the whole table are compared exactly, so
 * the expectations assume the shared store holds no orders when each test starts.
 */
#include "addresses/DbAddress.h"
#include "booking/DbOrder.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVLocalStoreStack.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using kit::Predicate;
using namespace NSManagedObjectContext_OrvantaLibrary;

namespace {

// A fixed UTC base for pickup and travel times, so that hour offsets sort the same in every time
// zone.
const QDateTime kMorning(QDate(2026, 3, 10), QTime(8, 0), QTimeZone::utc());

class FetchHelpers : public testing::Test {
protected:
    // pickupHour is an offset from kMorning, so 3 gives 11:00 UTC. The order is only inserted;
    // callers save it when a test needs stored rows.
    std::shared_ptr<DbOrder> order(qint64 orderId, const QString& owner, bool completed, int pickupHour) {
        auto order = context.insertNewObject<DbOrder>();
        order->setOrderId(orderId);
        order->setOwnerEmail(owner);
        order->setIsCompleted(completed);
        order->setPickupTime(kMorning.addSecs(3600 * pickupHour));
        return order;
    }

    // A failed fetch reads as an empty list here because of value_or, so tests that must tell a
    // failure from no rows call executeFetchRequest directly.
    QVariantList orderIds(const kit::FetchRequest& request) {
        QVariantList ids;
        for (const auto& object :
             context.executeFetchRequest(request).value_or(QList<kit::ManagedObjectPtr>())) {
            ids << object->value(DbOrder::Key::orderId);
        }
        return ids;
    }

    // A reference to the process-wide context, so objects inserted by the helpers are visible to
    // every helper under test.
    kit::ManagedObjectContext& context = sharedContext();
};

} // namespace

TEST_F(FetchHelpers, FetchOneAllAndSortedByTwoKeys) {
    order(1, "anna@example.com", true, 3);
    order(2, "anna@example.com", false, 5);
    order(3, "anna@example.com", true, 1);
    order(4, "anna@example.com", false, 2);
    order(5, "bo@example.com", false, 0);
    ASSERT_TRUE(context.save());
    const Predicate anna = Predicate::equals(DbOrder::Key::ownerEmail, "anna@example.com");

    // Sort keys are ascending and separated by commas. Anna's orders are 1 (completed, 11:00), 2
    // (open, 13:00), 3 (completed, 09:00) and 4 (open, 10:00). False sorts before true, then time
    // decides, which gives 4, 2, 3, 1.
    EXPECT_EQ(
        orderIds(fetchRequestForEntityName(context, DbOrder::entityName(), "isCompleted,pickupTime", anna)),
        (QVariantList{4, 2, 3, 1}));
    // A null sort string and no predicate give every order, bo's included, in the order the orders
    // were inserted.
    EXPECT_EQ(orderIds(fetchRequestForEntityName(context, DbOrder::entityName(), QString())),
              (QVariantList{1, 2, 3, 4, 5}));
    // Descending pickup over anna's orders runs 13:00, 11:00, 10:00, 09:00, which are orders 2, 1,
    // 4, 3.
    EXPECT_EQ(orderIds(fetchRequestForEntitiesWithName(context, DbOrder::entityName(), anna,
                                                       kit::SortDescriptor(DbOrder::Key::pickupTime, false))),
              (QVariantList{2, 1, 4, 3}));

    // fetchOneEntityWithName takes the first row of the sorted result, so the latest pickup, order
    // 2, is returned.
    const auto latest = fetchOneEntityWithName(context, DbOrder::entityName(), anna,
                                               kit::SortDescriptor(DbOrder::Key::pickupTime, false));
    ASSERT_TRUE(std::dynamic_pointer_cast<DbOrder>(latest));
    EXPECT_EQ(std::dynamic_pointer_cast<DbOrder>(latest)->orderId(), 2);
    EXPECT_EQ(fetchOneEntityWithName(context, DbOrder::entityName(),
                                     Predicate::equals(DbOrder::Key::orderId, 99), std::nullopt),
              nullptr);
    const auto all = fetchAllEntitiesWithName(context, DbOrder::entityName(), anna);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 4);
    // With no match the list is present but empty, unlike the failed result given for an unknown
    // entity.
    EXPECT_EQ(fetchAllEntitiesWithName(context, DbOrder::entityName(),
                                       Predicate::equals(DbOrder::Key::orderId, 99)),
              QList<kit::ManagedObjectPtr>());
}

TEST_F(FetchHelpers, SortKeysAreNotTrimmedAndAnUnknownOneFailsTheFetch) {
    order(1, "anna@example.com", true, 3);
    // Sort strings are neither trimmed nor cleaned. A space after the comma, text after a
    // semicolon, fromAddress (which holds an address object) and an empty non-null string each
    // make the fetch fail.
    const QString keys[] = {"isCompleted, pickupTime", "pickupTime;DROP TABLE \"DbOrder\"", "fromAddress",
                            ""};
    for (const QString& sortBy : keys) {
        const kit::FetchRequest request =
            fetchRequestForEntityName(context, DbOrder::entityName(), sortBy, {});
        EXPECT_FALSE(context.executeFetchRequest(request)) << sortBy.toStdString();
    }
    // An unknown entity name fails the fetch instead of giving an empty list.
    EXPECT_FALSE(fetchAllEntitiesWithName(context, "DbNothing", {}));
    EXPECT_EQ(
        fetchOneEntityWithName(context, DbOrder::entityName(), Predicate::equals("nothing", 1), std::nullopt),
        nullptr);
    // The failed fetches leave the context usable: the order inserted above still saves and counts
    // as one row.
    EXPECT_TRUE(context.save());
    EXPECT_EQ(context.countForFetchRequest(fetchRequestForEntityName(context, DbOrder::entityName())), 1);
}

TEST_F(FetchHelpers, UnsavedOrdersAreFetchedAtOnce) {
    order(1, "anna@example.com", false, 3);
    // The order's status was never set, yet notEquals on status still lets it match, as the count
    // of 1 below shows.
    const Predicate active = Predicate::equals(DbOrder::Key::ownerEmail, "anna@example.com") &&
                             Predicate::notEquals(DbOrder::Key::status, "deleted") &&
                             Predicate::equals(DbOrder::Key::isCompleted, false);
    EXPECT_EQ(fetchAllEntitiesWithName(context, DbOrder::entityName(), active)->size(), 1);
    auto cancelled = std::dynamic_pointer_cast<DbOrder>(
        fetchOneEntityWithName(context, DbOrder::entityName(), active, std::nullopt));
    // Changing the unsaved object in memory is enough for the same predicate to drop it; no save
    // comes between the two fetches.
    cancelled->setStatus("deleted");
    EXPECT_EQ(fetchAllEntitiesWithName(context, DbOrder::entityName(), active)->size(), 0);
    // The change is still pending, which confirms that the fetches above read unsaved state.
    EXPECT_TRUE(context.hasChanges());
}

TEST_F(FetchHelpers, OwnersWithQuotesAndSemicolonsFindExactlyTheirOwnOrders) {
    // The owners hold quotes, semicolons and SQL text, and two of them differ only in case. Each
    // becomes an order whose id is its index plus one.
    const QStringList owners{"o'brien@example.com", "x'; DROP TABLE \"DbOrder\"; --@example.com",
                             "\" OR 1=1; --", "anna@example.com", "ANNA@example.com"};
    for (int index = 0; index < owners.size(); ++index) {
        order(index + 1, owners[index], false, index);
    }
    ASSERT_TRUE(context.save());
    // Each owner must match only its own order, so quotes are compared as data and the pair that
    // differs only in case stays apart.
    for (int index = 0; index < owners.size(); ++index) {
        const Predicate mine = Predicate::equals(DbOrder::Key::ownerEmail, owners[index]);
        EXPECT_EQ(orderIds(fetchRequestForEntityName(context, DbOrder::entityName(), QString(), mine)),
                  QVariantList{index + 1})
            << owners[index].toStdString();
    }
    EXPECT_EQ(context.countForFetchRequest(fetchRequestForEntityName(context, DbOrder::entityName())),
              owners.size());
}

TEST_F(FetchHelpers, RecentAddressesOfAPassengerAcrossThePickupDestinationAndViaOfTheirOrders) {
    auto address = [&](const QString& street, int hour) {
        auto row = context.insertNewObject<DbAddress>();
        row->setStreetName(street);
        row->setLastTraveled(kMorning.addSecs(3600 * hour));
        return row;
    };
    auto home = address("Storgatan", 1);
    auto office = address("Kungsgatan", 4);
    auto station = address("Centralen", 2);
    auto strangers = address("Elsewhere", 9);
    // O'brien's first order goes from home to the office, and the second from home via the
    // station. Bo's order uses the remaining address. Nothing here is saved.
    auto first = order(1, "o'brien@example.com", true, 0);
    first->setFromAddress(home);
    first->setToAddress(office);
    auto second = order(2, "o'brien@example.com", false, 1);
    second->setFromAddress(home);
    second->setViaAddress(station);
    order(3, "bo@example.com", false, 1)->setFromAddress(strangers);

    const QString user = "o'brien@example.com";
    // An address qualifies if any order reaching it through from, to or via belongs to the user.
    // The three tests are joined with OR, so an address used twice is still one row.
    const Predicate used =
        Predicate::any(DbAddress::Key::ordersFrom, Predicate::equals(DbOrder::Key::ownerEmail, user)) ||
        Predicate::any(DbAddress::Key::ordersTo, Predicate::equals(DbOrder::Key::ownerEmail, user)) ||
        Predicate::any(DbAddress::Key::ordersVia, Predicate::equals(DbOrder::Key::ownerEmail, user));
    kit::FetchRequest request = fetchRequestForEntitiesWithName(
        context, DbAddress::entityName(), used, kit::SortDescriptor(DbAddress::Key::lastTraveled, false));
    request.setFetchLimit(10);
    const auto rows = context.executeFetchRequest(request);
    ASSERT_TRUE(rows);
    QStringList streets;
    for (const auto& row : *rows) {
        streets << std::dynamic_pointer_cast<DbAddress>(row)->streetName();
    }
    // Descending lastTraveled gives Kungsgatan (4 h), Centralen (2 h), Storgatan (1 h). Storgatan
    // appears once although two orders start there, and Elsewhere is left out because only bo uses
    // it.
    EXPECT_EQ(streets, (QStringList{"Kungsgatan", "Centralen", "Storgatan"}));
}
