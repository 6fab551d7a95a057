/*
 * Checks the store that keeps one JSON file of string tables per app version: how a version
 * becomes a path in the documents folder, which versions give no path and so touch nothing, when a
 * table counts as valid, and how saving reports to a delegate. The third test shares one file on
 * disk across its steps. It saves the table for 4.2.0, reads it back, then cuts the file short to
 * show that broken JSON reads as no table.
 */
#include "core/ORVRemoteStringFileManager.h"
#include "kit/foundation/Paths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// Counts each didUpdateLanguageDictionary call so tests can compare it with the saves made while
// it lives; the last test shows the manager's delegate reading null once this object is destroyed.
class RecordingDelegate : public QObject, public ORVRemoteStringFileManagerDelegate {
public:
    void didUpdateLanguageDictionary() override { ++updates; }
    int updates = 0;
};

// Creates or empties the file and writes "{}"; an ASSERT inside a void helper returns only from
// the helper, so the calling test goes on after a failed open.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}");
}

} // namespace

TEST(ORVRemoteStringFileManager, AVersionNamesAFileDirectlyInTheDocumentsFolderOrNothing) {
    const QString documents = kit::Paths::documentsDirectory();
    EXPECT_EQ(ORVRemoteStringFileManager::filePathForAppVersion("4.2.0"),
              QDir(documents).filePath("strings_4.2.0.json"));
    // Each of these versions holds a separator or a parent step, so the manager gives an empty
    // path instead of joining it to the documents folder.
    for (const char* version : {"/../../outside", "../x", "4.1/../../y", "/"}) {
        EXPECT_EQ(ORVRemoteStringFileManager::filePathForAppVersion(version), "") << version;
    }

    // A stored version that leads outside deletes nothing there.
    QDir(kit::Paths::dataRoot()).mkpath("secret");
    // secret.json sits in the data root, outside the documents folder, where "/../../secret" would
    // lead if it were joined as it stands.
    const QString outside = kit::Paths::inDataRoot("secret.json");
    touch(outside);
    ORVRemoteStringFileManager::deleteDictionaryWithAppVersion("/../../secret");
    EXPECT_TRUE(QFile::exists(outside));

    const QString previous = ORVRemoteStringFileManager::filePathForAppVersion("4.1.0");
    touch(previous);
    ORVRemoteStringFileManager::deleteDictionaryWithAppVersion("4.1.0");
    EXPECT_FALSE(QFile::exists(previous));
    // The file is already gone, so this second delete is expected to end quietly.
    ORVRemoteStringFileManager::deleteDictionaryWithAppVersion("4.1.0");
}

TEST(ORVRemoteStringFileManager, ATableIsValidWithATableForSwedishEnglishAndNorwegian) {
    const QJsonObject table{{"ok", "OK"}};
    struct Case {
        QJsonValue dictionary;
        bool valid;
    };
    // A table is valid when sv, en and nb are each JSON objects; an empty object counts and extra
    // languages such as fi are allowed, while a missing nb, a string nb, an array or an undefined
    // value is not.
    const Case cases[] = {
        {QJsonObject{{"sv", table}, {"en", table}, {"nb", table}}, true},
        {QJsonObject{{"sv", table}, {"en", table}, {"nb", QJsonObject{}}, {"fi", table}}, true},
        {QJsonObject{{"sv", table}, {"en", table}}, false},
        {QJsonObject{{"sv", table}, {"en", table}, {"nb", "Norsk"}}, false},
        {QJsonArray{"sv", "en", "nb"}, false},
        {QJsonValue(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ORVRemoteStringFileManager::dictionaryIsValid(c.dictionary), c.valid);
    }
}

TEST(ORVRemoteStringFileManager, TheDelegateHearsOfEveryStoredTableWhileItLives) {
    auto delegate = std::make_unique<RecordingDelegate>();
    const auto manager = ORVRemoteStringFileManager::newRemoteStringFileManagerWithDelegate(delegate.get());
    const QString path = ORVRemoteStringFileManager::filePathForAppVersion("4.2.0");
    const QJsonObject tables{{"sv", QJsonObject{}}, {"en", QJsonObject{}}, {"nb", QJsonObject{}}};

    // A successful write returns true and tells the delegate once, and reading the version back
    // gives an equal object.
    EXPECT_TRUE(manager->saveDictionary(tables, path));
    EXPECT_EQ(delegate->updates, 1);
    EXPECT_EQ(ORVRemoteStringFileManager::dictionaryForAppVersionIfExists("4.2.0"), tables);
    // A table whose copy cannot be written is still used for this run, so the delegate hears of it.
    EXPECT_FALSE(manager->saveDictionary(tables, QDir(path).filePath("not-a-folder/strings.json")));
    EXPECT_EQ(delegate->updates, 2);

    // Once the delegate is destroyed the manager reports no delegate, and saving still succeeds
    // without calling it.
    delegate.reset();
    EXPECT_EQ(manager->delegate(), nullptr);
    EXPECT_TRUE(manager->saveDictionary(tables, path));

    // The file is rewritten with cut-off JSON, so reading 4.2.0 gives no value instead of a
    // partial table; 3.0 has no file at all and also gives none.
    touch(path);
    QFile truncated(path);
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write(R"({"sv": {"ok": "O)");
    truncated.close();
    EXPECT_FALSE(ORVRemoteStringFileManager::dictionaryForAppVersionIfExists("4.2.0").has_value());
    EXPECT_FALSE(ORVRemoteStringFileManager::dictionaryForAppVersionIfExists("3.0").has_value());
}
