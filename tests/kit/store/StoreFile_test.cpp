#include "StoreTestModel.h"
#include "kit/foundation/Clock.h"
#include "kit/store/FetchRequest.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>

using namespace storetest;

namespace {

// Files set aside for path, found by the "<name>.corrupt-" prefix in the same folder.
QStringList asideFiles(const QString& path) {
    const QFileInfo info(path);
    return info.dir().entryList({info.fileName() + ".corrupt-*"}, QDir::Files);
}

qint64 tripCount(kit::ManagedObjectContext& context) {
    // -1 when the count fails, so a failed count cannot pass for an empty store.
    return context.countForFetchRequest(kit::FetchRequest("Trip")).value_or(-1);
}

/// A store file of model version 1 holding two trips, written by the test.
void writeVersionOneFile(const QString& path) {
    // The store closes when old leaves scope, so the file is complete before the caller reopens
    // it.
    OpenStore old = open(path, 1);
    insertTrip(*old.context, "Airport", 3);
    insertTrip(*old.context, "Harbour", 1);
    ASSERT_TRUE(old.context->save());
}

/// A valid store file large enough to span many pages, cut in the middle.
void writeTruncatedFile(const QString& path) {
    {
        OpenStore store = open(path);
        // 400 rows with 200-character names make the file larger than 8 pages of 4096 bytes, which
        // the size check below requires before half the file is cut off.
        for (int index = 0; index < 400; ++index) {
            insertTrip(*store.context, QString(200, QChar('a' + index % 26)), index);
        }
        ASSERT_TRUE(store.context->save());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 8 * 4096);
    ASSERT_TRUE(file.resize(file.size() / 2));
}

} // namespace

TEST(StoreFile, ANewFileGetsEveryTableAndTheModelVersionAndKeepsWhatWasSaved) {
    const QString path = pathInDataRoot("Trips.sqlite");
    QString connection;
    {
        OpenStore store = open(path);
        ASSERT_TRUE(store.coordinator->hasStore());
        EXPECT_FALSE(store.coordinator->isInMemory());
        EXPECT_EQ(store.coordinator->storePath(), path);
        // Kept so the check after the block can show the connection is removed once the store is
        // destroyed.
        connection = store.coordinator->connectionName();
        EXPECT_TRUE(QSqlDatabase::connectionNames().contains(connection));
        insertTrip(*store.context, "Airport", 2, 412.5);
        ASSERT_TRUE(store.context->save());
    }
    EXPECT_FALSE(QSqlDatabase::connectionNames().contains(connection));
    // 2 is the model version open() uses by default.
    EXPECT_EQ(rawQuery(path, "PRAGMA user_version"), QVariantList{2});

    OpenStore again = open(path);
    EXPECT_NE(again.coordinator->connectionName(), connection);
    const auto trips = again.context->executeFetchRequest(kit::FetchRequest("Trip"));
    ASSERT_TRUE(trips);
    ASSERT_EQ(trips->size(), 1);
    EXPECT_EQ(trips->first()->value("name"), "Airport");
    EXPECT_EQ(trips->first()->value("fare"), 412.5);
    // A file that opens normally is not set aside.
    EXPECT_TRUE(asideFiles(path).isEmpty());
}

TEST(StoreFile, AnOlderFileIsMigratedInPlaceKeepingItsRows) {
    const QString path = pathInDataRoot("Trips.sqlite");
    writeVersionOneFile(path);
    ASSERT_EQ(rawQuery(path, "PRAGMA user_version"), QVariantList{1});

    OpenStore store = open(path);
    // Opening at version 2 raises the file's version from 1 to 2 without setting the file aside.
    EXPECT_EQ(rawQuery(path, "PRAGMA user_version"), QVariantList{2});
    EXPECT_TRUE(asideFiles(path).isEmpty());
    kit::FetchRequest request("Trip");
    request.setSortDescriptors({{"name", true}});
    const auto trips = store.context->executeFetchRequest(request);
    ASSERT_TRUE(trips);
    EXPECT_EQ(valuesOf(*trips, "name"), (QVariantList{"Airport", "Harbour"}));
    // The new attribute's default reaches the rows that were there; the new table works.
    EXPECT_EQ(valuesOf(*trips, "paid"), (QVariantList{false, false}));
    auto stop = store.context->insertNewObject("Stop");
    stop->setValue("Gate 4", "label");
    stop->setRelatedObject(trips->first(), "trip");
    ASSERT_TRUE(store.context->save());
    // After the save, the trip's inverse side sees the stop that was attached through its to-one
    // trip.
    EXPECT_EQ(trips->first()->relatedObjects("stops").size(), 1);
}

TEST(StoreFile, AFileThatCannotServeIsKeptAsideAndANewStoreMade) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> prepare;
    };
    // Each case leaves a file the version 2 store cannot use: unreadable bytes, a damaged
    // database, a version above 2, a Trip table without the store's columns, or a view already
    // holding the name Stop when migrating from version 1.
    const Case cases[] = {
        {"garbage bytes",
         [](const QString& path) { writeFile(path, QByteArray("not a database at all; ").repeated(300)); }},
        {"a truncated database", writeTruncatedFile},
        {"a newer model's file",
         [](const QString& path) {
             writeVersionOneFile(path);
             rawQuery(path, "PRAGMA user_version = 7");
         }},
        {"a table this store did not make",
         [](const QString& path) { rawQuery(path, "CREATE TABLE \"Trip\" (name TEXT)"); }},
        {"a migration step that fails",
         [](const QString& path) {
             writeVersionOneFile(path);
             rawQuery(path, "CREATE VIEW \"Stop\" AS SELECT 1");
         }},
    };
    for (const Case& c : cases) {
        // The case's index in cases names its file, e.g. Trips-2.sqlite for the third case, so no
        // case opens another's leftovers.
        const QString path = pathInDataRoot(QString("Trips-%1.sqlite").arg(&c - cases));
        c.prepare(path);
        // Kept to show that the aside file holds the original bytes unchanged.
        const QByteArray original = readFile(path);
        ASSERT_FALSE(original.isEmpty()) << c.what;

        OpenStore store = open(path);
        ASSERT_FALSE(store.coordinator->isInMemory()) << c.what;
        const QString aside = store.coordinator->setAsidePath();
        ASSERT_FALSE(aside.isEmpty()) << c.what;
        // The aside name carries the current date from kit::Clock in yyyyMMdd form.
        EXPECT_TRUE(aside.startsWith(path + ".corrupt-" + kit::Clock::now().toString("yyyyMMdd"))) << c.what;
        EXPECT_EQ(readFile(aside), original) << c.what;
        EXPECT_EQ(asideFiles(path).size(), 1) << c.what;
        // The replacement store starts empty and can still insert and save.
        EXPECT_EQ(tripCount(*store.context), 0) << c.what;
        insertTrip(*store.context, "Airport", 1);
        EXPECT_TRUE(store.context->save()) << c.what;
    }
}

TEST(StoreFile, AFolderInPlaceOfTheFileIsKeptAsideAndTheStoreMade) {
    const QString path = pathInDataRoot("Trips.sqlite");
    // A directory with content in it, where the store file should be.
    ASSERT_TRUE(QDir().mkpath(QDir(path).filePath("inside")));

    OpenStore store = open(path);
    ASSERT_FALSE(store.coordinator->isInMemory());
    EXPECT_TRUE(QFileInfo(path).isFile());
    const QString aside = store.coordinator->setAsidePath();
    ASSERT_FALSE(aside.isEmpty());
    // The whole folder was moved aside, content included, and a real file now stands at path.
    EXPECT_TRUE(QDir(aside).exists("inside"));
    insertTrip(*store.context, "Airport", 1);
    EXPECT_TRUE(store.context->save());
}

TEST(StoreFile, TheStoreFileIsOwnerOnlyAndAWiderOneIsNarrowedWhenOpened) {
    const QString path = pathInDataRoot("Trips.sqlite");
    {
        OpenStore store = open(path);
        insertTrip(*store.context, "Airport", 1);
        ASSERT_TRUE(store.context->save());
        // 0x0077 masks Qt's group and other permission bits, so only the owner may have access.
        EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);
    }
    // Widening the file for group and others checks that opening narrows it again without losing
    // the saved row.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    OpenStore reopened = open(path);
    EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);
    EXPECT_EQ(tripCount(*reopened.context), 1);
}

TEST(StoreFile, AFileThatCannotBeOpenedForOtherReasonsIsLeftAloneAndTheSessionRunsInMemory) {
    // A file where the store's folder should be: the store can be made nowhere.
    const QString blocker = pathInDataRoot("blocker");
    writeFile(blocker, "x");
    // The store's folder would have to be the plain file blocker, so the store file can be made
    // nowhere.
    const QString path = QDir(blocker).filePath("Trips.sqlite");
    QStringList console;
    // A lambda must capture nothing to convert to QtMessageHandler, so it reaches console through
    // this static pointer.
    static QStringList* sink = nullptr;
    sink = &console;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { *sink << message; });

    OpenStore store = open(path);
    // Restored right after open, so only the messages produced while opening are counted.
    qInstallMessageHandler(previous);

    EXPECT_TRUE(store.coordinator->isInMemory());
    EXPECT_TRUE(store.coordinator->setAsidePath().isEmpty());
    // The blocker is left untouched and nothing is set aside.
    EXPECT_EQ(readFile(blocker), "x");
    // Exactly one "memory only" message must appear, and it must name the path.
    ASSERT_EQ(console.filter("memory only").size(), 1) << console.join("\n").toStdString();
    EXPECT_TRUE(console.filter("memory only").first().contains(path));

    // The in-memory store still inserts, saves and counts.
    insertTrip(*store.context, "Airport", 1);
    EXPECT_TRUE(store.context->save());
    EXPECT_EQ(tripCount(*store.context), 1);
}
