/*
 * Tests how ORVLocalStoreStack chooses, opens and repairs its SQLite file. The brand set in
 * ORVClientConfigManager picks the file name in the documents folder. Each test sets the brand
 * with setBrand, builds a stack, and inspects the file two ways: through the stack's context, and
 * through raw, a separate QtSql connection that runs SQL straight against the file. Stacks live in
 * inner scopes wherever a later step must see what a closed stack left on disk: a brand change, an
 * older schema upgraded in place, or a damaged file set aside.
 */
#include "booking/DbOrder.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalStoreStack.h"
#include "kit/foundation/Paths.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace NSManagedObjectContext_OrvantaLibrary;

namespace {

void setBrand(const QString& brand) {
    QJsonObject config;
    // A null brand leaves the Brand key out entirely, so the configuration is empty rather than
    // holding an empty string.
    if (!brand.isNull()) {
        config.insert("Brand", brand);
    }
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(config);
}

/// Runs statements on a connection of the test's own and answers the first column of the last
/// one's rows.
QVariantList raw(const QString& path, const QStringList& statements) {
    QVariantList values;
    {
        // The fixed connection name lets removeDatabase find it below. The inner scope destroys
        // the database and query handles first, because Qt counts a connection as in use while
        // they live.
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "raw");
        database.setDatabaseName(path);
        EXPECT_TRUE(database.open());
        QSqlQuery query(database);
        // All statements share one query object, so only the last statement's rows remain to be
        // read.
        for (const QString& statement : statements) {
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
        }
        while (query.next()) {
            values << query.value(0);
        }
        query.finish();
    }
    QSqlDatabase::removeDatabase("raw");
    return values;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as empty, the same as a zero-length one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::shared_ptr<DbOrder> insertOrder(kit::ManagedObjectContext& context, qint64 orderId,
                                     const QString& owner) {
    auto order = context.insertNewObject<DbOrder>();
    order->setOrderId(orderId);
    order->setOwnerEmail(owner);
    order->setStatus(QString(120, 'x')); // some bulk, so that files span many pages
    return order;
}

qint64 orderCount(kit::ManagedObjectContext& context) {
    // A count that fails comes back as -1, so it cannot be mistaken for an empty table.
    return context.countForFetchRequest(fetchRequestForEntityName(context, DbOrder::entityName()))
        .value_or(-1);
}

} // namespace

TEST(LocalStoreStack, TheSharedContextUsesTheBrandsFileInTheDocumentsFolder) {
    kit::ManagedObjectContext& context = sharedContext();
    // sharedContext is the very context owned by the shared stack, not a separate one.
    EXPECT_EQ(&context, &ORVLocalStoreStack::sharedStack().managedObjectContext());
    const auto coordinator = ORVLocalStoreStack::sharedStack().persistentStoreCoordinator();
    const QString path = kit::Paths::inDocuments("OrvantaModel.sqlite");
    EXPECT_EQ(coordinator->storePath(), path);
    EXPECT_FALSE(coordinator->isInMemory());
    EXPECT_TRUE(QFile::exists(path));
    // The store must be a real file that carries the model version in SQLite's user_version.
    EXPECT_EQ(raw(path, {"PRAGMA user_version"}), QVariantList{ORVLocalStoreStack::modelVersion});
    // Every entity of the model needs a table of the same name in sqlite_master.
    for (const auto& entity : ORVLocalStoreStack::sharedStack().managedObjectModel()->entities()) {
        EXPECT_EQ(raw(path, {"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '" +
                             entity.name() + "'"}),
                  QVariantList{1})
            << entity.name().toStdString();
    }
}

TEST(LocalStoreStack, EachBrandHasItsFileName) {
    // Only lower-case velmora and dunstave map to their own files. Capitalised Velmora, brisvane,
    // orvanta and a missing brand all fall back to OrvantaModel.sqlite.
    const std::pair<QString, QString> cases[] = {
        {"velmora", "VelmoraModel.sqlite"},  {"dunstave", "Dunstave.sqlite"},
        {"brisvane", "OrvantaModel.sqlite"}, {"orvanta", "OrvantaModel.sqlite"},
        {"Velmora", "OrvantaModel.sqlite"},  {QString(), "OrvantaModel.sqlite"},
    };
    for (const auto& [brand, fileName] : cases) {
        setBrand(brand);
        EXPECT_EQ(ORVLocalStoreStack::storeFileName(), fileName) << brand.toStdString();
    }
}

TEST(LocalStoreStack, ABrandChangeBetweenLaunchesOpensAnotherFileAndLeavesTheFirstAlone) {
    setBrand("dunstave");
    {
        ORVLocalStoreStack launch;
        insertOrder(launch.managedObjectContext(), 1, "anna@example.com");
        ASSERT_TRUE(launch.managedObjectContext().save());
    }
    const QString dunstave = kit::Paths::inDocuments("Dunstave.sqlite");
    const QByteArray before = contents(dunstave);
    ASSERT_FALSE(before.isEmpty());

    // Under the new brand the next launch opens the default file. The order saved under dunstave
    // must not appear there, and Dunstave.sqlite must stay byte for byte as it was.
    setBrand("brisvane");
    ORVLocalStoreStack nextLaunch;
    EXPECT_EQ(nextLaunch.persistentStoreCoordinator()->storePath(),
              kit::Paths::inDocuments("OrvantaModel.sqlite"));
    EXPECT_EQ(orderCount(nextLaunch.managedObjectContext()), 0);
    EXPECT_EQ(contents(dunstave), before);
}

TEST(LocalStoreStack, AnOlderFileOpensWithItsOrdersAndGetsEveryNewTableAndColumn) {
    const QString path = ORVLocalStoreStack::storeFilePath();
    // Builds an older layout: a single three-column DbOrder table, user_version left at SQLite's
    // default of zero, and one order with key 7.
    raw(path,
        {"CREATE TABLE \"DbOrder\" (\"_pk\" INTEGER PRIMARY KEY, \"orderId\" INTEGER, \"ownerEmail\" TEXT)",
         "INSERT INTO \"DbOrder\" VALUES (7, 1234, 'anna@example.com')"});

    ORVLocalStoreStack stack;
    kit::ManagedObjectContext& context = stack.managedObjectContext();
    // An empty setAsidePath means the old file was upgraded in place rather than treated as
    // damaged.
    EXPECT_TRUE(stack.persistentStoreCoordinator()->setAsidePath().isEmpty());
    EXPECT_EQ(raw(path, {"PRAGMA user_version"}), QVariantList{ORVLocalStoreStack::modelVersion});
    auto order = std::dynamic_pointer_cast<DbOrder>(fetchOneEntityWithName(
        context, DbOrder::entityName(), kit::Predicate::equals(DbOrder::Key::orderId, 1234), std::nullopt));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->ownerEmail(), "anna@example.com");
    // status is a column the upgrade adds, so the old row reads it as null.
    EXPECT_TRUE(order->status().isNull());

    order->setStatus("pending");
    order->setPrice(129.5);
    auto next = insertOrder(context, 1235, "anna@example.com");
    ASSERT_TRUE(context.save());
    // The new row's key must follow the existing 7, so keys continue after the rows already in the
    // file.
    EXPECT_GT(next->primaryKey(), order->primaryKey());
    EXPECT_EQ(raw(path, {"SELECT \"price\" FROM \"DbOrder\" WHERE \"orderId\" = 1234"}), QVariantList{129.5});
}

TEST(LocalStoreStack, ADamagedFileIsKeptAsideAndAnEmptyStoreMadeInItsPlace) {
    const QString path = ORVLocalStoreStack::storeFilePath();
    // Two kinds of damage: 64 KiB of one repeated byte with no database header, and a real store
    // of 500 bulky orders cut to half its size.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"garbage bytes",
         [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(64 * 1024, '\x5a'));
         }},
        {"a truncated database",
         [&] {
             {
                 // This stack closes before the file is cut, so the whole database is on disk when
                 // it is truncated.
                 ORVLocalStoreStack earlier;
                 for (int id = 0; id < 500; ++id) {
                     insertOrder(earlier.managedObjectContext(), id, "anna@example.com");
                 }
                 ASSERT_TRUE(earlier.managedObjectContext().save());
             }
             QFile file(path);
             ASSERT_TRUE(file.resize(file.size() / 2));
         }},
    };
    for (const auto& [what, damage] : cases) {
        damage();
        const QByteArray damaged = contents(path);
        {
            ORVLocalStoreStack stack;
            kit::ManagedObjectContext& context = stack.managedObjectContext();
            // The damaged file is moved aside in the same folder, unchanged, and a fresh
            // file-backed store takes its path. The new store must start empty and accept writes.
            const QString aside = stack.persistentStoreCoordinator()->setAsidePath();
            ASSERT_FALSE(aside.isEmpty()) << what;
            EXPECT_EQ(QFileInfo(aside).dir(), QFileInfo(path).dir()) << what;
            EXPECT_EQ(contents(aside), damaged) << what;
            EXPECT_FALSE(stack.persistentStoreCoordinator()->isInMemory()) << what;
            EXPECT_EQ(orderCount(context), 0) << what;
            insertOrder(context, 1, "anna@example.com");
            EXPECT_TRUE(context.save()) << what;
            QFile::remove(aside);
        }
        // Both files are removed so the next case starts with no store; the truncation case then
        // builds its own file from scratch.
        QFile::remove(path);
    }
}
