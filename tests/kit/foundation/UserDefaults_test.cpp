/*
 * Tests kit::UserDefaults, a typed key-value store kept in defaults.json under the test data root.
 * Each setter writes the file at once, and a new UserDefaults on the same path reads it back,
 * which is how most tests check what was stored. Getters convert between stored types and give
 * empty values for missing keys. Further tests cover archived Coding objects, an unwritable root,
 * and corrupt files set aside as defaults.json.corrupt-*. The last test checks that unchanged
 * values write nothing.
 */
#include "kit/foundation/Coding.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/UserDefaults.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using kit::UserDefaults;

namespace {

// The file standardUserDefaults writes, as the rereads of it in these tests show.
QString defaultsPath() {
    return QDir(testsupport::dataRoot()).filePath("defaults.json");
}

// An ASSERT here ends only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A minimal Coding type: one bool under "on", and "Flag" as the $class name that appears in the
// stored JSON.
struct Flag final : kit::Coding {
    bool on = false;
    QString className() const override { return "Flag"; }
    void encodeWithCoder(kit::KeyedArchiver& coder) const override { coder.encodeBool(on, "on"); }
    bool initWithCoder(const kit::KeyedUnarchiver& coder) override {
        on = coder.decodeBoolForKey("on");
        return true;
    }
};

} // namespace

// The standard store is never synchronized before the reread, so each setter must already have
// written the file.
TEST(UserDefaults, EveryTypeIsWrittenAtOnceAndReadBackByANewStore) {
    const QString userKey = "OV-USR-SETTINGS-anna@example.com";
    const QString slashKey = "discount-a/b@c";
    const QDateTime when(QDate(2026, 3, 1), QTime(12, 30, 15, 250), QTimeZone::utc());
    // 2^63 - 2 has more bits than a double holds, so it survives only if integers are not stored
    // as doubles.
    const qint64 large = std::numeric_limits<qint64>::max() - 1;
    {
        auto& defaults = UserDefaults::standardUserDefaults();
        defaults.setBool(true, "IsFirstLaunch");
        defaults.setInteger(large, "large");
        defaults.setDouble(2.5, "ratio");
        // JSON has no NaN number, yet the reread must still give NaN.
        defaults.setDouble(std::numeric_limits<double>::quiet_NaN(), "nan");
        defaults.setString("sv", "stored_language_key");
        defaults.setDate(when, "OrderHistoryUpdatedDate");
        // The bytes 0x00 and 0xFF are not text; data is kept in an encoded form that must decode
        // back to the same two bytes.
        defaults.setData(QByteArray("\x00\xff", 2), userKey);
        // A key with a slash and an @ is stored as it is.
        defaults.setDictionary({{"a", 1}}, slashKey);
        defaults.setArray({"x", 2}, "list");
    }
    UserDefaults reread(defaultsPath());
    EXPECT_TRUE(reread.boolForKey("IsFirstLaunch"));
    EXPECT_EQ(reread.integerForKey("large"), large);
    EXPECT_EQ(reread.doubleForKey("ratio"), 2.5);
    EXPECT_TRUE(std::isnan(reread.doubleForKey("nan")));
    EXPECT_EQ(reread.stringForKey("stored_language_key"), "sv");
    EXPECT_EQ(reread.dateForKey("OrderHistoryUpdatedDate"), when);
    EXPECT_EQ(reread.objectForKey("OrderHistoryUpdatedDate").toDateTime(), when);
    EXPECT_EQ(reread.dataForKey(userKey), QByteArray("\x00\xff", 2));
    EXPECT_EQ(reread.dictionaryForKey(slashKey), QJsonObject({{"a", 1}}));
    EXPECT_EQ(reread.arrayForKey("list"), QJsonArray({"x", 2}));
    EXPECT_TRUE(reread.synchronize());
}

// A missing key gives false, 0, 0.0, null string and data, an invalid date and an empty
// dictionary, and contains stays false.
TEST(UserDefaults, MissingKeysReadAsNothing) {
    auto& defaults = UserDefaults::standardUserDefaults();
    EXPECT_FALSE(defaults.contains("missing"));
    EXPECT_FALSE(defaults.objectForKey("missing").isValid());
    EXPECT_FALSE(defaults.boolForKey("missing"));
    EXPECT_EQ(defaults.integerForKey("missing"), 0);
    EXPECT_EQ(defaults.doubleForKey("missing"), 0.0);
    EXPECT_TRUE(defaults.stringForKey("missing").isNull());
    EXPECT_TRUE(defaults.dataForKey("missing").isNull());
    EXPECT_FALSE(defaults.dateForKey("missing").isValid());
    EXPECT_TRUE(defaults.dictionaryForKey("missing").isEmpty());
}

// Each case stores one value under "k" and reads it through every getter. " -7.9xyz" gives -7 and
// -7.9: leading space and sign are skipped, parsing stops at "x", and the integer drops the
// fraction. "YES" and "true" read as true but as 0, "000" reads as false, 2.75 gives 2 and "2.75",
// and data gives nothing to any getter.
TEST(UserDefaults, TypedGettersAreLenient) {
    struct Case {
        std::function<void(UserDefaults&)> store;
        bool asBool;
        qint64 asInteger;
        double asDouble;
        QString asString;
    };
    const std::vector<Case> cases = {
        {[](UserDefaults& d) { d.setString("42", "k"); }, true, 42, 42.0, "42"},
        {[](UserDefaults& d) { d.setString(" -7.9xyz", "k"); }, true, -7, -7.9, " -7.9xyz"},
        {[](UserDefaults& d) { d.setString("YES", "k"); }, true, 0, 0.0, "YES"},
        {[](UserDefaults& d) { d.setString("true", "k"); }, true, 0, 0.0, "true"},
        {[](UserDefaults& d) { d.setString("NO", "k"); }, false, 0, 0.0, "NO"},
        {[](UserDefaults& d) { d.setString("000", "k"); }, false, 0, 0.0, "000"},
        {[](UserDefaults& d) { d.setInteger(3, "k"); }, true, 3, 3.0, "3"},
        {[](UserDefaults& d) { d.setDouble(2.75, "k"); }, true, 2, 2.75, "2.75"},
        {[](UserDefaults& d) { d.setDouble(0.0, "k"); }, false, 0, 0.0, "0"},
        {[](UserDefaults& d) { d.setBool(true, "k"); }, true, 1, 1.0, "1"},
        {[](UserDefaults& d) { d.setData("1", "k"); }, false, 0, 0.0, QString()},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // A fresh store per case over the same file; each case overwrites "k".
        UserDefaults defaults(defaultsPath());
        cases[i].store(defaults);
        EXPECT_EQ(defaults.boolForKey("k"), cases[i].asBool);
        EXPECT_EQ(defaults.integerForKey("k"), cases[i].asInteger);
        EXPECT_DOUBLE_EQ(defaults.doubleForKey("k"), cases[i].asDouble);
        EXPECT_EQ(defaults.stringForKey("k"), cases[i].asString);
    }
}

TEST(UserDefaults, RemovalsAreWrittenThrough) {
    auto& defaults = UserDefaults::standardUserDefaults();
    defaults.setString("a@b.se", "SignInLastKnownEmail");
    defaults.setBool(true, "HasDoneAnonymousBooking");
    defaults.removeObjectForKey("HasDoneAnonymousBooking");
    // Setting a null string removes the key instead of storing an empty string, and that removal
    // reaches the file too.
    defaults.setString(QString(), "SignInLastKnownEmail");
    EXPECT_FALSE(defaults.contains("SignInLastKnownEmail"));
    UserDefaults reread(defaultsPath());
    EXPECT_FALSE(reread.contains("HasDoneAnonymousBooking"));
    EXPECT_FALSE(reread.contains("SignInLastKnownEmail"));
}

TEST(UserDefaults, ArchivedObjectIsKeptAsJsonAndReadBackAsArchiveData) {
    Flag flag;
    flag.on = true;
    UserDefaults::standardUserDefaults().setArchivedObject(flag, "OV-AuthenticatedUser");
    // The archive is kept as readable JSON with its class name, not as opaque bytes.
    EXPECT_TRUE(testsupport::readFile(defaultsPath()).contains("\"$class\": \"Flag\""));

    UserDefaults reread(defaultsPath());
    const auto decoded =
        kit::KeyedUnarchiver::unarchivedObjectOfClass<Flag>(reread.dataForKey("OV-AuthenticatedUser"));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->on);
    // objectForKey hands back the same bytes archivedDataWithRootObject makes, so callers get
    // archive data whatever the file form.
    EXPECT_EQ(reread.objectForKey("OV-AuthenticatedUser").toByteArray(),
              kit::KeyedArchiver::archivedDataWithRootObject(flag));
}

TEST(UserDefaults, UnwritableDataRootKeepsValuesInMemoryAndSynchronizeSaysSo) {
    // A folder below a regular file can never be created, not even by root.
    const QString blocker = QDir(testsupport::dataRoot()).filePath("blocker");
    writeFile(blocker, "x");
    // Nothing can be created under a regular file, so the root can never exist.
    kit::Paths::setDataRoot(QDir(blocker).filePath("root"));

    UserDefaults defaults(kit::Paths::inDataRoot("defaults.json"));
    defaults.setString("abc", "OV-DEVICEID");
    EXPECT_EQ(defaults.stringForKey("OV-DEVICEID"), "abc");
    // Values stay readable in memory while synchronize reports the failed write and no file
    // appears.
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_FALSE(QFile::exists(kit::Paths::inDataRoot("defaults.json")));
}

TEST(UserDefaults, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Broken inputs: truncated JSON, an empty file, a top-level array, a bool stored as a string,
    // an unknown type next to a valid entry, and data that is not base64.
    const std::vector<QByteArray> broken = {
        "{\"IsFirstLaunch\": {\"type\": \"bool\", \"val",
        "",
        "[1, 2]",
        "{\"k\": {\"type\": \"bool\", \"value\": \"yes\"}}",
        "{\"k\": {\"type\": \"unknown\", \"value\": 1}, \"j\": {\"type\": \"bool\", \"value\": true}}",
        "{\"k\": {\"type\": \"data\", \"value\": \"not base64!\"}}",
    };
    for (size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE(i);
        QDir root(testsupport::dataRoot());
        // Clears the file and earlier set-aside copies so that exactly one copy per case is
        // counted.
        for (const QString& name : root.entryList({"defaults.json*"}, QDir::Files)) {
            root.remove(name);
        }
        writeFile(defaultsPath(), broken[i]);

        UserDefaults defaults(defaultsPath());
        EXPECT_FALSE(defaults.contains("k"));
        EXPECT_FALSE(defaults.contains("IsFirstLaunch"));
        const QStringList aside = root.entryList({"defaults.json.corrupt-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        // The set-aside copy holds the broken bytes unchanged.
        EXPECT_EQ(testsupport::readFile(root.filePath(aside.first())), broken[i]);

        defaults.setBool(true, "IsFirstLaunch");
        // After the broken file is set aside, writes go to a new defaults.json that reads back.
        EXPECT_TRUE(UserDefaults(defaultsPath()).boolForKey("IsFirstLaunch"));
    }
}

TEST(UserDefaults, ABrokenFileNeverReplacesOneKeptAsideBefore) {
    QDir root(testsupport::dataRoot());
    writeFile(defaultsPath(), "first");
    UserDefaults first(defaultsPath());
    // With the time the same for both, the second set-aside copy must still get its own name
    // rather than overwrite the first.
    writeFile(defaultsPath(), "second"); // same (frozen) time as the first
    UserDefaults second(defaultsPath());
    QStringList kept;
    for (const QString& name : root.entryList({"defaults.json.corrupt-*"}, QDir::Files)) {
        kept << testsupport::readFile(root.filePath(name));
    }
    kept.sort();
    EXPECT_EQ(kept, QStringList({"first", "second"}));
}

TEST(UserDefaults, AnUnchangedValueOrASynchronizeWithNothingNewWritesNothing) {
    UserDefaults defaults(defaultsPath());
    defaults.setString("sv", "stored_language_key");
    defaults.setBool(true, "IsFirstLaunch");
    // Every write replaces the file; a file changed behind the store's back shows whether it did.
    writeFile(defaultsPath(), testsupport::readFile(defaultsPath()) + "\n");
    const QByteArray marked = testsupport::readFile(defaultsPath());

    defaults.setString("sv", "stored_language_key");
    defaults.setBool(true, "IsFirstLaunch");
    EXPECT_TRUE(defaults.synchronize());
    // Setting equal values and synchronizing leaves the marked file untouched.
    EXPECT_EQ(testsupport::readFile(defaultsPath()), marked) << "nothing new, nothing written";

    defaults.setString("en", "stored_language_key");
    // A real change replaces the file, newline and all.
    EXPECT_NE(testsupport::readFile(defaultsPath()), marked);
    EXPECT_EQ(UserDefaults(defaultsPath()).stringForKey("stored_language_key"), "en");

    QFile::remove(defaultsPath());
    // synchronize writes again when the file is gone, even with no new values.
    EXPECT_TRUE(defaults.synchronize()) << "a file that is gone is written again";
    EXPECT_EQ(UserDefaults(defaultsPath()).stringForKey("stored_language_key"), "en");
}
