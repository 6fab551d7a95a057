// Writes orders with their handling companies through the local store and reads the history
// list back, then does the same with raw SQLite prepared statements on the same schema, each in
// one transaction, and prints both times and their ratios, for 1,000 and 10,000 orders (or the
// one size --orders names). Goal: the store at most 1.5x raw SQLite at every size, reads
// included.
//
//   bench_store [--runs N] [--orders N]
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrder.h"
#include "core/ORVLocalStoreStack.h"
#include "kit/store/FetchRequest.h"
#include "kit/store/ManagedObjectContext.h"
#include "kit/store/PersistentStoreCoordinator.h"
#include "kit/store/StoreSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// The goal is met only when the store's write, read and total times are each at most this multiple
// of raw SQLite's.
constexpr double kTargetRatio = 1.5;
const QString kOwner = QStringLiteral("anna@example.com");
const QDateTime kFirstPickup(QDate(2026, 1, 1), QTime(8, 0), QTimeZone::utc());

/// The values of one order and its two handling companies, the same for both sides.
struct OrderValues {
    qint64 orderId;
    QDateTime orderDate;
    QDateTime pickupTime;
    QString status;
    bool completed;
    double price;
    qint64 carEta;
    double latitude;
    double longitude;
    QString companies[2];
};

// Values depend only on index, so both sides write identical rows. Every third index (0, 3, 6, …)
// is pending and the rest completed, so 1000 orders hold 334 pending. Pickups are an hour apart,
// each order placed ten minutes before its pickup, and carEta cycles 0 to 14. The companies are
// named by index modulo 7 and modulo 5, so index 8 gives suffixes 1 and 3.
OrderValues orderValues(int index) {
    const bool completed = index % 3 != 0;
    return {100000 + index,
            kFirstPickup.addSecs(3600LL * index - 600),
            kFirstPickup.addSecs(3600LL * index),
            completed ? QStringLiteral("completed") : QStringLiteral("pending"),
            completed,
            129.5 + index,
            index % 15,
            59.85 + index * 1e-4,
            17.64 - index * 1e-4,
            {QStringLiteral("Taxi Nord %1").arg(index % 7), QStringLiteral("Taxi Syd %1").arg(index % 5)}};
}

struct Timing {
    double writeMs = 0;
    double readMs = 0;
    // The sum of the separate write and read figures; in measure these are medians, so the total
    // is not the median of per-run totals.
    double total() const { return writeMs + readMs; }
};

// Nanoseconds divided by 1e6, keeping fractions of a millisecond.
double elapsedMs(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

// Through the store

void writeThroughStore(kit::ManagedObjectContext& context, int orders) {
    // Every order and its two companies are inserted into the context first and written by the
    // single save after the loop, so the timed span covers building the objects and that one save.
    for (int index = 0; index < orders; ++index) {
        const OrderValues values = orderValues(index);
        auto order = context.insertNewObject<DbOrder>();
        order->setOrderId(values.orderId);
        order->setOwnerEmail(kOwner);
        order->setOrderDate(values.orderDate);
        order->setPickupTime(values.pickupTime);
        order->setPickupTimeZoneString(QStringLiteral("UTC+01:00"));
        order->setStatus(values.status);
        order->setCanModify(!values.completed);
        order->setCanCancel(!values.completed);
        order->setPrice(values.price);
        order->setCurrency(QStringLiteral("SEK"));
        order->setCarEta(values.carEta);
        order->setCarLatitude(values.latitude);
        order->setCarLongitude(values.longitude);
        order->setExtras(QStringLiteral("Station wagon"));
        order->setPaymentType(QStringLiteral("Pay in car"));
        order->setIsCompleted(values.completed);
        order->setCanRequestReceiptIfCompleted(false);
        for (const QString& company : values.companies) {
            auto status = context.insertNewObject<DbDeliveryStatus>();
            status->setName(company);
            status->setIdentifier(QStringLiteral("C1"));
            status->setVehicleId(QStringLiteral("412"));
            status->setStatus(values.status);
            status->setPhoneNr(QStringLiteral("+46812345678"));
            status->setColor(QStringLiteral("#ffcc00"));
            status->setShortName(QStringLiteral("TN"));
            // Links the company to its order; the raw side writes the same link as the order key
            // in the company row's last column.
            order->addDeliveryStatusObject(status);
        }
    }
    // A failed save ends the program, so no timing is printed for a store that did not write.
    if (!context.save()) {
        std::fprintf(stderr, "bench_store: the store could not save\n");
        std::exit(1);
    }
}

/// The history list: the owner's orders, active first, newest pickup first, with what a row
/// shows, and each order's handling companies. Answers a checksum of what was read, which the
/// raw reader must match.
qint64 readThroughStore(kit::ManagedObjectContext& context) {
    kit::FetchRequest request(DbOrder::entityName());
    // Every order written has this owner, so the fetch returns them all; the predicate still makes
    // the store filter, as the raw query's WHERE does.
    request.setPredicate(kit::Predicate::equals(DbOrder::Key::ownerEmail, kOwner));
    // isCompleted ascending puts active orders (false) before completed ones, and pickupTime
    // descending puts the newest first. The checksum is a sum, so it does not check this order.
    request.setSortDescriptors({{DbOrder::Key::isCompleted, true}, {DbOrder::Key::pickupTime, false}});
    qint64 checksum = 0;
    // A failed fetch reads as an empty list, which gives checksum 0 and fails the comparison in
    // measure unless the raw side also reads nothing.
    for (const auto& object : context.executeFetchRequest(request).value_or(QList<kit::ManagedObjectPtr>())) {
        const auto order = std::static_pointer_cast<DbOrder>(object);
        checksum += order->orderId().value_or(0) + order->status().size() + order->currency().size() +
                    order->pickupTimeZoneString().size() + order->ownerEmail().size() +
                    order->pickupTime().toSecsSinceEpoch() % 7 + qint64(order->price().value_or(0)) +
                    (order->isCompleted().value_or(false) ? 1 : 0);
        // Only the first company's name length is added, so the order in which the companies come
        // back affects the sum.
        const auto companies = order->deliveryStatus();
        checksum += companies.isEmpty() ? 0 : companies.first()->name().size();
    }
    return checksum;
}

Timing runStore(const QString& path, int orders, qint64* checksum) {
    // The model is made once and shared by both coordinators.
    const auto model = ORVLocalStoreStack::newManagedObjectModel();
    Timing timing;
    {
        // The write runs in its own scope, so its context and coordinator are destroyed before the
        // read, which goes through new ones opened on the same file.
        auto coordinator = std::make_shared<kit::PersistentStoreCoordinator>(model);
        coordinator->addSQLiteStore(path);
        kit::ManagedObjectContext context(coordinator);
        QElapsedTimer timer;
        timer.start();
        writeThroughStore(context, orders);
        timing.writeMs = elapsedMs(timer);
    }
    auto coordinator = std::make_shared<kit::PersistentStoreCoordinator>(model);
    coordinator->addSQLiteStore(path);
    kit::ManagedObjectContext context(coordinator);
    QElapsedTimer timer;
    timer.start();
    *checksum = readThroughStore(context);
    timing.readMs = elapsedMs(timer);
    return timing;
}

// Raw SQLite

class Raw {
public:
    // Any failure in this class prints SQLite's message and exits the program, so callers never
    // receive an error result.
    explicit Raw(const QString& path) {
        if (sqlite3_open(path.toUtf8().constData(), &m_database) != SQLITE_OK) {
            fail("open");
        }
    }
    // Statements are finalized before the connection is closed, since sqlite3_close will not close
    // a connection that still has unfinalized statements.
    ~Raw() {
        for (sqlite3_stmt* statement : m_statements) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(m_database);
    }

    // Every prepared statement is kept so the destructor can finalize it; callers must not
    // finalize it themselves.
    sqlite3_stmt* prepare(const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_database, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            fail("prepare");
        }
        m_statements.push_back(statement);
        return statement;
    }
    void execute(const char* sql) {
        if (sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail(sql);
        }
    }
    // Only for statements that return no rows: anything but SQLITE_DONE, a row included, ends the
    // program. The reset lets the statement run again, and its bindings stay until they are
    // rebound.
    void step(sqlite3_stmt* statement) {
        if (sqlite3_step(statement) != SQLITE_DONE) {
            fail("step");
        }
        sqlite3_reset(statement);
    }

private:
    [[noreturn]] void fail(const char* what) {
        std::fprintf(stderr, "bench_store: raw sqlite3 %s failed: %s\n", what, sqlite3_errmsg(m_database));
        std::exit(1);
    }

    sqlite3* m_database = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
};

// SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because bytes is destroyed
// when this function returns.
void bindText(sqlite3_stmt* statement, int position, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(statement, position, bytes.constData(), static_cast<int>(bytes.size()),
                      SQLITE_TRANSIENT);
}

/// Binds the order's columns in the store's column order (after the key at position 1).
void bindOrder(sqlite3_stmt* statement, const kit::EntityDescription& entity, const OrderValues& values) {
    // Position 1 is the key, so attribute i of the entity is bound at position 2 + i.
    const auto at = [&](const QString& key) { return 2 + entity.attributeIndex(key); };
    // Every position after the key is set to NULL first, so a parameter this function does not
    // name, including one still bound from the previous row, holds NULL and not a stale value.
    for (int position = 2; position <= sqlite3_bind_parameter_count(statement); ++position) {
        sqlite3_bind_null(statement, position);
    }
    sqlite3_bind_int64(statement, at(DbOrder::Key::orderId), values.orderId);
    bindText(statement, at(DbOrder::Key::ownerEmail), kOwner);
    // Dates are stored as milliseconds since the epoch; the raw checksum divides by 1000 to match
    // the store's seconds.
    sqlite3_bind_int64(statement, at(DbOrder::Key::orderDate), values.orderDate.toMSecsSinceEpoch());
    sqlite3_bind_int64(statement, at(DbOrder::Key::pickupTime), values.pickupTime.toMSecsSinceEpoch());
    bindText(statement, at(DbOrder::Key::pickupTimeZoneString), QStringLiteral("UTC+01:00"));
    bindText(statement, at(DbOrder::Key::status), values.status);
    sqlite3_bind_int64(statement, at(DbOrder::Key::canModify), values.completed ? 0 : 1);
    sqlite3_bind_int64(statement, at(DbOrder::Key::canCancel), values.completed ? 0 : 1);
    sqlite3_bind_double(statement, at(DbOrder::Key::price), values.price);
    bindText(statement, at(DbOrder::Key::currency), QStringLiteral("SEK"));
    sqlite3_bind_int64(statement, at(DbOrder::Key::carEta), values.carEta);
    sqlite3_bind_double(statement, at(DbOrder::Key::carLatitude), values.latitude);
    sqlite3_bind_double(statement, at(DbOrder::Key::carLongitude), values.longitude);
    bindText(statement, at(DbOrder::Key::extras), QStringLiteral("Station wagon"));
    bindText(statement, at(DbOrder::Key::paymentType), QStringLiteral("Pay in car"));
    sqlite3_bind_int64(statement, at(DbOrder::Key::isCompleted), values.completed ? 1 : 0);
    sqlite3_bind_int64(statement, at(DbOrder::Key::canRequestReceiptIfCompleted), 0);
}

void writeRaw(Raw& raw, const kit::ManagedObjectModel& model, int orders) {
    // Both entities are dereferenced without a check, so the model from the local store stack must
    // hold them.
    const kit::EntityDescription& orderEntity = *model.entity(DbOrder::entityName());
    const kit::EntityDescription& statusEntity = *model.entity(DbDeliveryStatus::entityName());
    // The insert statements come from the store's own schema code, so both sides write the same
    // tables in the same column order.
    sqlite3_stmt* insertOrder = raw.prepare(kit::StoreSchema::insertStatement(orderEntity));
    sqlite3_stmt* insertStatus = raw.prepare(kit::StoreSchema::insertStatement(statusEntity));
    const auto statusAt = [&](const QString& key) { return 2 + statusEntity.attributeIndex(key); };
    // The company's order column follows its attributes: with k attributes it is at position 2 +
    // k, one past the last attribute.
    const int statusOrderAt = 2 + static_cast<int>(statusEntity.attributes().size());
    // One explicit transaction around all inserts, committed once after the loop, as the store
    // writes everything in its single save.
    raw.execute("BEGIN");
    qint64 statusKey = 0;
    for (int index = 0; index < orders; ++index) {
        const OrderValues values = orderValues(index);
        // Order keys start at 1 and follow the index, while company keys count on across all
        // orders, so order n gets companies 2n−1 and 2n.
        const qint64 orderKey = index + 1;
        sqlite3_bind_int64(insertOrder, 1, orderKey);
        bindOrder(insertOrder, orderEntity, values);
        raw.step(insertOrder);
        for (const QString& company : values.companies) {
            sqlite3_bind_int64(insertStatus, 1, ++statusKey);
            bindText(insertStatus, statusAt(DbDeliveryStatus::Key::name), company);
            bindText(insertStatus, statusAt(DbDeliveryStatus::Key::identifier), QStringLiteral("C1"));
            bindText(insertStatus, statusAt(DbDeliveryStatus::Key::vehicleId), QStringLiteral("412"));
            bindText(insertStatus, statusAt(DbDeliveryStatus::Key::status), values.status);
            bindText(insertStatus, statusAt(DbDeliveryStatus::Key::phoneNr), QStringLiteral("+46812345678"));
            bindText(insertStatus, statusAt(DbDeliveryStatus::Key::color), QStringLiteral("#ffcc00"));
            bindText(insertStatus, statusAt(DbDeliveryStatus::Key::shortName), QStringLiteral("TN"));
            sqlite3_bind_int64(insertStatus, statusOrderAt, orderKey);
            raw.step(insertStatus);
        }
    }
    raw.execute("COMMIT");
}

/// One row read column by column, as a hand-written reader would keep it.
struct RawRow {
    std::vector<qint64> integers;
    std::vector<double> decimals;
    std::vector<QString> texts;
};

// Each column goes to the vector for its type; NULL and blob columns are skipped, so a position in
// a vector does not give a column number.
RawRow readRow(sqlite3_stmt* statement) {
    RawRow row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            row.integers.push_back(sqlite3_column_int64(statement, column));
            break;
        case SQLITE_FLOAT:
            row.decimals.push_back(sqlite3_column_double(statement, column));
            break;
        case SQLITE_TEXT:
            row.texts.push_back(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                  sqlite3_column_bytes(statement, column)));
            break;
        default:
            break;
        }
    }
    return row;
}

qint64 readRaw(Raw& raw, const kit::ManagedObjectModel& model) {
    const kit::EntityDescription& orderEntity = *model.entity(DbOrder::entityName());
    const kit::EntityDescription& statusEntity = *model.entity(DbDeliveryStatus::entityName());
    using kit::StoreSchema;
    // The same sort as the store's fetch, with the key ascending added last so equal rows come
    // back in a fixed order. IS, unlike =, also matches NULL, which makes no difference for the
    // text bound here.
    sqlite3_stmt* orders =
        raw.prepare("SELECT " + StoreSchema::selectList(orderEntity, "t0") +
                    " FROM \"DbOrder\" t0 WHERE t0.\"ownerEmail\" IS ?" +
                    " ORDER BY t0.\"isCompleted\" ASC, t0.\"pickupTime\" DESC, t0.\"_pk\" ASC");
    sqlite3_stmt* companies =
        raw.prepare("SELECT " + StoreSchema::selectList(statusEntity, "t0") +
                    " FROM \"DbDeliveryStatus\" t0 WHERE t0.\"order\" IS ? ORDER BY t0.\"_pk\" ASC");
    bindText(orders, 1, kOwner);
    qint64 checksum = 0;
    while (sqlite3_step(orders) == SQLITE_ROW) {
        const RawRow order = readRow(orders);
        // Column 0 holds the value before the attributes, so attribute i is read at column 1 + i.
        const auto column = [&](const QString& key) { return 1 + orderEntity.attributeIndex(key); };
        // Reads the column straight from the statement, not from row.texts, whose positions do not
        // give column numbers; the length counts UTF-16 units, as QString::size does on the store
        // side.
        const auto textSize = [&](const QString& key) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(orders, column(key))))
                .size();
        };
        // Each term mirrors readThroughStore: pickupTime in milliseconds over 1000 gives the
        // store's seconds before % 7, the price is truncated by the same cast, and isCompleted is
        // already 0 or 1.
        checksum += sqlite3_column_int64(orders, column(DbOrder::Key::orderId)) +
                    textSize(DbOrder::Key::status) + textSize(DbOrder::Key::currency) +
                    textSize(DbOrder::Key::pickupTimeZoneString) + textSize(DbOrder::Key::ownerEmail) +
                    sqlite3_column_int64(orders, column(DbOrder::Key::pickupTime)) / 1000 % 7 +
                    qint64(sqlite3_column_double(orders, column(DbOrder::Key::price))) +
                    sqlite3_column_int64(orders, column(DbOrder::Key::isCompleted));
        // The row's first integer value is bound as the order key; the statement is reset after
        // its rows so it can be bound again for the next order.
        sqlite3_bind_int64(companies, 1, order.integers.front());
        std::vector<RawRow> rows;
        while (sqlite3_step(companies) == SQLITE_ROW) {
            rows.push_back(readRow(companies));
        }
        sqlite3_reset(companies);
        // The checksums agree only when the first text of the first company row is that company's
        // name.
        checksum += rows.empty() ? 0 : rows.front().texts.front().size();
    }
    sqlite3_reset(orders);
    return checksum;
}

Timing runRaw(const QString& path, int orders, qint64* checksum) {
    const auto model = ORVLocalStoreStack::newManagedObjectModel();
    {
        // The same schema, made by the store and not timed.
        kit::PersistentStoreCoordinator coordinator(model);
        coordinator.addSQLiteStore(path);
    }
    Timing timing;
    {
        // The write runs in its own scope, so its connection closes with its statements finalized
        // before a new one opens for the read.
        Raw raw(path);
        QElapsedTimer timer;
        timer.start();
        writeRaw(raw, *model, orders);
        timing.writeMs = elapsedMs(timer);
    }
    Raw raw(path);
    QElapsedTimer timer;
    timer.start();
    *checksum = readRaw(raw, *model);
    timing.readMs = elapsedMs(timer);
    return timing;
}

// For an even count this takes the upper middle: of 4 values, the third smallest.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Finds the flag and reads the argument after it, held to at least 1. A missing flag, or one with
// nothing after it, gives fallback, so leaving out --orders gives 0 and both sizes, while --orders
// 0 gives 1 order.
int argument(const QStringList& arguments, const QString& name, int fallback) {
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? std::max(1, arguments[at + 1].toInt()) : fallback;
}

} // namespace

/// Whether every ratio for `orders` orders is within the goal, after printing the size's figures.
bool measure(int orders, int runs) {
    // Each run writes two new files in this folder, one for each side, so every run starts from an
    // empty database; the folder is removed when measure returns.
    QTemporaryDir folder;

    std::vector<double> storeWrite, storeRead, rawWrite, rawRead;
    for (int run = 0; run < runs; ++run) {
        qint64 storeChecksum = 0;
        qint64 rawChecksum = 0;
        // The store runs before raw in each run, and their checksums must agree or the program
        // ends.
        const Timing store = runStore(QDir(folder.path()).filePath(QString("store-%1.sqlite").arg(run)),
                                      orders, &storeChecksum);
        const Timing raw =
            runRaw(QDir(folder.path()).filePath(QString("raw-%1.sqlite").arg(run)), orders, &rawChecksum);
        if (storeChecksum != rawChecksum) {
            std::fprintf(stderr, "bench_store: the store and raw sqlite3 read different lists\n");
            std::exit(1);
        }
        storeWrite.push_back(store.writeMs);
        storeRead.push_back(store.readMs);
        rawWrite.push_back(raw.writeMs);
        rawRead.push_back(raw.readMs);
    }
    const Timing store{median(storeWrite), median(storeRead)};
    const Timing raw{median(rawWrite), median(rawRead)};
    // The ratios compare medians taken separately for write and read, and the totals add those
    // medians; the size passes only when the largest of the three ratios is at most 1.5.
    const double ratio = store.total() / raw.total();
    std::printf("%d orders with 2 handling companies each, median of %d runs\n", orders, runs);
    std::printf("store:       write %8.2f ms  read %8.2f ms  total %8.2f ms\n", store.writeMs, store.readMs,
                store.total());
    std::printf("raw sqlite3: write %8.2f ms  read %8.2f ms  total %8.2f ms\n", raw.writeMs, raw.readMs,
                raw.total());
    const double writeRatio = store.writeMs / raw.writeMs;
    const double readRatio = store.readMs / raw.readMs;
    std::printf("ratio:       write %8.2fx    read %8.2fx    total %8.2fx\n", writeRatio, readRatio, ratio);
    return std::max({writeRatio, readRatio, ratio}) <= kTargetRatio;
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int runs = argument(application.arguments(), "--runs", 5);
    const int only = argument(application.arguments(), "--orders", 0);
    bool met = true;
    // Without --orders both 1000 and 10000 orders are measured.
    for (const int orders : only > 0 ? std::vector<int>{only} : std::vector<int>{1000, 10000}) {
        // measure comes first in the &&, so every size runs and prints even after an earlier one
        // missed.
        met = measure(orders, runs) && met;
    }
    std::printf("goal: the store at most %.1fx raw sqlite3 at every size, write, read and total: %s\n",
                kTargetRatio, met ? "met" : "missed");
    return 0;
}
