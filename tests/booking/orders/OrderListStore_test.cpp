// A list answer stored a slice at a time while other answers arrive and other saves happen: a
// newer answer always wins, and the store holds the list whole or not at all.
#include "OrderServiceFixture.h"

#include "booking/ORVOrderStore.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"

#include "kit/store/PersistentStoreCoordinator.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <algorithm>
#include <sqlite3.h>

using namespace ordertest;
using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {

/// Long enough for three slices.
constexpr int kListLength = 250;

QJsonObject orderObject(qint64 id, const char* status) {
    return QJsonObject{
        {"OrderId", id},
        {"OrderDate", "2026-03-09T08:00:00+01:00"},
        {"PickupTime", "2026-03-09T08:30:00+01:00"},
        {"Status", status},
        {"Price", 245.0},
        {"Currency", "SEK"},
        {"From", QJsonObject{{"Id", 101},
                             {"StreetName", "Storgatan"},
                             {"StreetNumber", 3},
                             {"City", "Brisvane"},
                             {"Type", "street"}}},
    };
}

/// The ids of a list of `kListLength` orders from `first` on.
QList<qint64> idsFrom(qint64 first) {
    QList<qint64> ids;
    for (qint64 id = first; id < first + kListLength; ++id) {
        ids << id;
    }
    return ids;
}

QJsonArray listOf(const QList<qint64>& ids, const char* status) {
    QJsonArray list;
    for (const qint64 id : ids) {
        list.append(orderObject(id, status));
    }
    return list;
}

/// While it lives, the shared context cannot read stored orders: every statement that reads the
/// orders' table is interrupted as it starts (writes go on).
class OrderReadsRefused {
public:
    OrderReadsRefused() : m_connection(connection()) {
        sqlite3_trace_v2(m_connection, SQLITE_TRACE_STMT, &OrderReadsRefused::started, m_connection);
    }
    ~OrderReadsRefused() { sqlite3_trace_v2(m_connection, 0, nullptr, nullptr); }
    OrderReadsRefused(const OrderReadsRefused&) = delete;
    OrderReadsRefused& operator=(const OrderReadsRefused&) = delete;

private:
    static sqlite3* connection() {
        const QVariant handle = sharedContext().persistentStoreCoordinator().database().driver()->handle();
        return *static_cast<sqlite3* const*>(handle.constData());
    }
    static int started(unsigned, void* connection, void* statement, void*) {
        auto* running = static_cast<sqlite3_stmt*>(statement);
        if (sqlite3_stmt_readonly(running) && QByteArray(sqlite3_sql(running)).contains("FROM \"DbOrder\"")) {
            sqlite3_interrupt(static_cast<sqlite3*>(connection));
        }
        return 0;
    }

    sqlite3* m_connection;
};

} // namespace

class OrderListStore : public OrderServiceTest {
protected:
    /// Starts storing `list` for Anna as the list refresh does: a slice at once, the rest a slice
    /// per turn of the event loop, then the store saved.
    void startList(const QJsonArray& list) {
        ++listsStarted;
        ORVOrderStore::storeInSlices(ORVOrderStore::ordersOfList(list), kAnna, &receiver,
                                     [this](const std::optional<kit::Error>& error) {
                                         EXPECT_FALSE(error);
                                         sharedContext().save();
                                         ++listsStored;
                                     });
    }

    bool waitForLists() {
        return testsupport::waitFor([this] { return listsStored == listsStarted; });
    }

    static QString status(qint64 id) {
        const auto order = orders().orderWithId(id);
        return order ? order->status() : QStringLiteral("(none)");
    }

    /// How many orders the shared context holds, saved or not.
    static qsizetype storedOrders() {
        return NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(sharedContext(),
                                                                               DbOrder::entityName(), {})
            .value_or(QList<kit::ManagedObjectPtr>())
            .size();
    }

    /// How many orders another connection finds in the store's file: only what was saved.
    static int savedOrders() {
        const QString name = QStringLiteral("orderlist.saved");
        int count = -1;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", name);
            database.setDatabaseName(sharedContext().persistentStoreCoordinator().storePath());
            QSqlQuery query(database);
            if (database.open() && query.exec("SELECT count(*) FROM \"DbOrder\"") && query.next()) {
                count = query.value(0).toInt();
            }
        }
        QSqlDatabase::removeDatabase(name);
        return count;
    }

    QObject receiver;
    int listsStarted = 0;
    int listsStored = 0;
};

TEST_F(OrderListStore, ANewerAnswerStoredWhileAnOlderListIsStoredWins) {
    struct Case {
        const char* name;
        /// What arrives after the older list (all "pending") began, for its ids.
        std::function<void(const QList<qint64>&)> newer;
        /// The ids the newer answer changed and what it said.
        std::function<QList<qint64>(const QList<qint64>&)> changed;
        const char* status;
    };
    const Case cases[] = {
        {"a re-read of one order",
         [](const QList<qint64>& ids) {
             orders().saveOrderUsingJSONDictionary(orderObject(ids[200], "completed"), kAnna, true);
         },
         [](const QList<qint64>& ids) { return QList<qint64>{ids[200]}; }, "completed"},
        {"a short list", [this](const QList<qint64>& ids) { startList(listOf({ids[200]}, "underway")); },
         [](const QList<qint64>& ids) { return QList<qint64>{ids[200]}; }, "underway"},
        {"a long list in the other order",
         [this](const QList<qint64>& ids) {
             QList<qint64> reversed = ids;
             std::reverse(reversed.begin(), reversed.end());
             startList(listOf(reversed, "underway"));
         },
         [](const QList<qint64>& ids) { return ids; }, "underway"},
    };
    qint64 first = 10001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<qint64> ids = idsFrom(first);
        first += 10000;
        startList(listOf(ids, "pending"));
        ASSERT_LT(listsStored, listsStarted) << "the list is still being stored";
        c.newer(ids);
        ASSERT_TRUE(waitForLists());
        const QList<qint64> changed = c.changed(ids);
        for (const qint64 id : ids) {
            EXPECT_EQ(status(id), QLatin1String(changed.contains(id) ? c.status : "pending")) << id;
        }
    }
}

TEST_F(OrderListStore, ASaveWhileAListIsStoredSavesTheWholeList) {
    startList(listOf(idsFrom(10001), "completed"));
    ASSERT_LT(listsStored, listsStarted) << "the list is still being stored";
    // Something else is saved meanwhile: a re-read of an order the list does not hold.
    orders().saveOrderUsingJSONDictionary(orderObject(4711, "pending"), kAnna, true);
    // Were the application to end now, the store would hold the whole list.
    EXPECT_EQ(savedOrders(), kListLength + 1);
    ASSERT_TRUE(waitForLists());
    EXPECT_EQ(savedOrders(), kListLength + 1);
    EXPECT_FALSE(sharedContext().hasChanges());
}

TEST_F(OrderListStore, WhatTheDeviceDidToAnOrderAfterAListArrivedWins) {
    const struct {
        const char* name;
        /// What the device does to the order it holds.
        std::function<void(qint64)> change;
        /// Whether it does so after the list arrived.
        bool afterTheList;
        const char* status;
    } cases[] = {
        {"cancelled", [](qint64 id) { orders().orderWithId(id)->setStatus("deleted"); }, true, "deleted"},
        {"deleted after the service answered 400 for it, and saved",
         [](qint64 id) {
             sharedContext().deleteObject(orders().orderWithId(id));
             EXPECT_TRUE(sharedContext().save());
         },
         true, "(none)"},
        // The list is newer than a change made before it arrived.
        {"cancelled before the list arrived",
         [](qint64 id) { orders().orderWithId(id)->setStatus("deleted"); }, false, "pending"},
    };
    qint64 first = 10001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<qint64> ids = idsFrom(first);
        first += 10000;
        // The device holds an order of a later slice of the list.
        const qint64 held = ids[200];
        orders().saveOrderUsingJSONDictionary(orderObject(held, "underway"), kAnna, true);
        if (!c.afterTheList) {
            c.change(held);
        }
        startList(listOf(ids, "pending"));
        ASSERT_LT(listsStored, listsStarted) << "the list is still being stored";
        if (c.afterTheList) {
            c.change(held);
        }
        ASSERT_TRUE(waitForLists());
        for (const qint64 id : ids) {
            EXPECT_EQ(status(id), QString::fromLatin1(id == held ? c.status : "pending")) << id;
        }
    }
}

TEST_F(OrderListStore, AListWhoseOwnerGoesIsSavedWholeByTheNextSave) {
    auto owner = std::make_unique<QObject>();
    ORVOrderStore::storeInSlices(
        ORVOrderStore::ordersOfList(listOf(idsFrom(10001), "completed")), kAnna, owner.get(),
        [](const std::optional<kit::Error>&) { ADD_FAILURE() << "an owner that is gone is told nothing"; });
    ASSERT_LT(storedOrders(), kListLength) << "the list is still being stored";
    owner.reset();
    testsupport::processEvents();
    // Something else is saved: a re-read of an order the list does not hold.
    orders().saveOrderUsingJSONDictionary(orderObject(4711, "pending"), kAnna, true);
    EXPECT_EQ(savedOrders(), kListLength + 1);
    EXPECT_FALSE(sharedContext().hasChanges());
}

TEST_F(OrderListStore, AListThatCannotReadWhatIsStoredFailsAndStoresNoOrderTwice) {
    const QList<qint64> ids = idsFrom(10001);
    ASSERT_FALSE(orders().saveOrdersUsingJSONList(listOf(ids, "pending"), kAnna));
    {
        const OrderReadsRefused refused;
        EXPECT_TRUE(orders().saveOrdersUsingJSONList(listOf(ids, "completed"), kAnna))
            << "the whole list at once fails";
        std::optional<std::optional<kit::Error>> outcome;
        ORVOrderStore::storeInSlices(ORVOrderStore::ordersOfList(listOf(ids, "completed")), kAnna, &receiver,
                                     [&outcome](const std::optional<kit::Error>& error) { outcome = error; });
        ASSERT_TRUE(testsupport::waitFor([&outcome] { return outcome.has_value(); }));
        EXPECT_TRUE(*outcome) << "the list in slices fails";
    }
    EXPECT_EQ(storedOrders(), kListLength);
    EXPECT_EQ(status(ids[0]), "pending");
}
