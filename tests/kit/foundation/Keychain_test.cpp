/*
 * Tests a keychain that keeps passwords per service and account in a JSON file under the test data
 * root, separate from the user defaults file. Replacing, listing and deleting are checked by
 * rereading the file through fresh Keychain objects. The file must be owner-only whenever it is
 * made, replaced or opened. Changes the file refuses are kept in memory, logged without the
 * password, and stored later by storeKeptChanges. An unreadable file, or a folder in its place, is
 * moved aside and an empty keychain is started.
 */
#include "kit/foundation/Keychain.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/UserDefaults.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using kit::Keychain;
using kit::KeychainAccessibility;
using kit::KeychainStatus;

namespace {

// Read and write for the owner only: the mode the keychain file is expected to have.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// What QFile::permissions reports for a 0600 file: the user bits as well as the owner bits.
constexpr QFileDevice::Permissions kOwnerOnlyAsReported =
    kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser;

// The path the shared keychain writes to, so tests can reopen or inspect that file directly.
QString keychainPath() {
    return QDir(testsupport::dataRoot()).filePath("keychain.json");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(Keychain, ItemsAreSetReplacedAndDeletedByServiceAndAccount) {
    auto& keychain = Keychain::sharedKeychain();
    EXPECT_EQ(keychain.setPassword("id-1", "deviceUID", "deviceUID", KeychainAccessibility::Always),
              KeychainStatus::Success);
    // With no accessibility argument, an item is expected to read back as WhenUnlocked.
    EXPECT_EQ(keychain.setPassword("secret", "login", "anna@example.com"), KeychainStatus::Success);
    // A second set for the same service and account replaces the first, so this item ends with
    // id-2.
    EXPECT_EQ(keychain.setPassword("id-2", "deviceUID", "deviceUID", KeychainAccessibility::Always),
              KeychainStatus::Success);
    EXPECT_EQ(keychain.setPassword("other", "login", "eva@example.com"), KeychainStatus::Success);
    // A lookup needs both service and account to match; an account stored under another service is
    // not found.
    EXPECT_FALSE(keychain.itemForService("deviceUID", "anna@example.com"));

    // A new Keychain on the same path sees only what reached the file.
    Keychain reread(keychainPath());
    EXPECT_EQ(reread.accountsForService("login"), QStringList({"anna@example.com", "eva@example.com"}));
    EXPECT_EQ(reread.accountsForService("deviceUID"), QStringList{"deviceUID"});
    EXPECT_TRUE(reread.accountsForService("nothing").isEmpty());
    const auto device = reread.itemForService("deviceUID", "deviceUID");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->password, "id-2");
    EXPECT_EQ(device->accessibility, KeychainAccessibility::Always);
    EXPECT_EQ(reread.itemForService("login", "anna@example.com")->accessibility,
              KeychainAccessibility::WhenUnlocked);

    EXPECT_EQ(reread.deletePasswordForService("login", "anna@example.com"), KeychainStatus::Success);
    // A second delete of the same item reports ItemNotFound rather than Success.
    EXPECT_EQ(reread.deletePasswordForService("login", "anna@example.com"), KeychainStatus::ItemNotFound);
    // Each fresh Keychain rereads the file, showing that the delete was stored and the other items
    // were kept.
    EXPECT_FALSE(Keychain(keychainPath()).itemForService("login", "anna@example.com"));
    EXPECT_EQ(Keychain(keychainPath()).accountsForService("login"), QStringList{"eva@example.com"});
    EXPECT_TRUE(Keychain(keychainPath()).itemForService("deviceUID", "deviceUID"));
}

TEST(Keychain, FileIsOwnerOnlyAndApartFromTheUserDefaults) {
    // Writes a user default so that its file exists, to show it is a different file from the
    // keychain.
    kit::UserDefaults::standardUserDefaults().setString("x", "deviceUID");
    Keychain::sharedKeychain().setPassword("id-1", "deviceUID", "deviceUID");
    EXPECT_EQ(QFile::permissions(keychainPath()), kOwnerOnlyAsReported);
    EXPECT_TRUE(QFile::exists(kit::Paths::inDataRoot("defaults.json")));

    // A file whose permissions were widened is narrowed again when it is replaced.
    QFile::setPermissions(keychainPath(), kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    Keychain::sharedKeychain().setPassword("id-2", "deviceUID", "deviceUID");
    EXPECT_EQ(QFile::permissions(keychainPath()), kOwnerOnlyAsReported);
}

TEST(Keychain, AChangeThatCannotBeWrittenIsKeptForTheSessionToldAndStoredWhenTheFileTakesIt) {
    // qInstallMessageHandler takes a plain function pointer, so the lambda cannot capture and the
    // log list must be static; clear() stops lines from an earlier run from counting.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { logged << line; });
    // Nothing can be made under a file, whoever runs the test (root included).
    const QString blocker = QDir(testsupport::dataRoot()).filePath("blocker");
    // A regular file named blocker stands where the keychain's folder should be, so the keychain
    // file cannot be created under it.
    writeFile(blocker, "x");
    const QString path = QDir(blocker).filePath("keychain.json");
    Keychain keychain(path);
    // A refused write returns WriteFailed, yet the item is still kept in memory.
    EXPECT_EQ(keychain.setPassword("secret-1", "login", "anna@example.com"), KeychainStatus::WriteFailed);
    EXPECT_EQ(keychain.setPassword("secret-2", "login", "eva@example.com"), KeychainStatus::WriteFailed);
    // Kept here only: removed with nothing left to store.
    EXPECT_EQ(keychain.deletePasswordForService("login", "eva@example.com"), KeychainStatus::Success);
    // Retrying while the blocker remains fails again and returns false.
    EXPECT_FALSE(keychain.storeKeptChanges()) << "the file still cannot be written";
    // The previous handler is restored before any ASSERT below could end the test early and leave
    // the capturing handler installed.
    qInstallMessageHandler(previous);

    const auto kept = keychain.itemForService("login", "anna@example.com");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->password, "secret-1");
    EXPECT_FALSE(keychain.itemForService("login", "eva@example.com"));
    EXPECT_EQ(keychain.accountsForService("login"), QStringList{"anna@example.com"});
    // A fresh Keychain reads only the file, so the session's kept items are invisible to it.
    EXPECT_FALSE(Keychain(path).itemForService("login", "anna@example.com"))
        << "not stored beyond the session";
    // Three write-failure lines and two kept-for-session lines are expected. No line may contain
    // the word secret, so the passwords never reach the log.
    EXPECT_EQ(logged.filter("keychain.json could not be written").size(), 3);
    EXPECT_EQ(logged.filter("kept for this session").size(), 2);
    EXPECT_TRUE(logged.filter("secret").isEmpty());

    // Once the file can be written, the kept change is stored.
    ASSERT_TRUE(QFile::remove(blocker));
    // The blocker becomes a real folder, so the file can now be made inside it.
    ASSERT_TRUE(QDir().mkpath(blocker));
    // The kept item is written, and the account deleted during the session is not brought back.
    EXPECT_TRUE(keychain.storeKeptChanges());
    EXPECT_EQ(Keychain(path).itemForService("login", "anna@example.com")->password, "secret-1");
    EXPECT_EQ(Keychain(path).accountsForService("login"), QStringList{"anna@example.com"});
}

TEST(Keychain, CorruptFileIsKeptAsideOwnerOnlyAndTheKeychainStartsEmpty) {
    // Four contents to be refused: truncated JSON, items as an object rather than an array, an
    // item the keychain does not accept, and an empty file.
    const std::vector<QByteArray> broken = {
        "{\"items\": [",
        "{\"items\": {}}",
        "{\"items\": [{\"service\": \"s\", \"account\": \"a\", \"password\": \"c2VjcmV0\"}]}",
        "",
    };
    for (size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE(i);
        QDir root(testsupport::dataRoot());
        // Clears the file and any earlier aside copies, so each case must produce exactly one.
        for (const QString& name : root.entryList({"keychain.json*"}, QDir::Files)) {
            root.remove(name);
        }
        writeFile(keychainPath(), broken[i]);

        Keychain keychain(keychainPath());
        EXPECT_FALSE(keychain.itemForService("s", "a"));
        // The unreadable file is renamed with a corrupt- suffix rather than deleted.
        const QStringList aside = root.entryList({"keychain.json.corrupt-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(QFile::permissions(root.filePath(aside.first())), kOwnerOnlyAsReported);
        // Made again at once, owner-only, before anything is stored.
        EXPECT_EQ(QFile::permissions(keychainPath()), kOwnerOnlyAsReported);
        // The fresh file takes writes straight away.
        EXPECT_EQ(keychain.setPassword("new", "s", "a"), KeychainStatus::Success);
    }
}

TEST(Keychain, AFolderInPlaceOfTheFileIsKeptAsideAndTheFileMade) {
    // Makes a folder, with something inside it, at the keychain file's path.
    ASSERT_TRUE(QDir().mkpath(QDir(keychainPath()).filePath("inside")));
    Keychain keychain(keychainPath());
    EXPECT_TRUE(QFileInfo(keychainPath()).isFile());
    EXPECT_EQ(QFile::permissions(keychainPath()), kOwnerOnlyAsReported);
    const QStringList aside =
        QDir(testsupport::dataRoot()).entryList({"keychain.json.corrupt-*"}, QDir::Dirs);
    ASSERT_EQ(aside.size(), 1);
    // The folder is moved aside whole, contents included.
    EXPECT_TRUE(QDir(QDir(testsupport::dataRoot()).filePath(aside.first())).exists("inside"));
    EXPECT_EQ(keychain.setPassword("new", "s", "a"), KeychainStatus::Success);
}

TEST(Keychain, AWiderFileIsNarrowedWhenOpenedAndKeepsItsItems) {
    Keychain::sharedKeychain().setPassword("id-1", "deviceUID", "deviceUID");
    // Widens the file so that group and others can read it.
    QFile::setPermissions(keychainPath(), kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    Keychain reopened(keychainPath());
    // Opening alone narrows the file back, with no write needed, and its items are still read.
    EXPECT_EQ(QFile::permissions(keychainPath()), kOwnerOnlyAsReported);
    EXPECT_EQ(reopened.itemForService("deviceUID", "deviceUID")->password, "id-1");
}
