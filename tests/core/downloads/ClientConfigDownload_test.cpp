/*
 * Tests how the shared client-configuration manager downloads, stores and applies its
 * configuration, driven either by posting the application-became-active notification or by calling
 * updateClientConfigFromRemote directly. Each test waits with waitForAnswers until the local
 * service has seen the requests and the API client has no operations left. It then checks the last
 * request's If-Modified-Since header, the manager's getters, the file at filePath and how many
 * ClientConfigUpdatedNotification posts the counter saw.
 */
#include "DownloadsFixture.h"

#include "core/ORVClientConfigManager.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

using downloadstest::DownloadsTest;
using downloadstest::NotificationCounter;

namespace {

// Reads the stored configuration whole; a missing or unopenable file yields an empty array, so
// comparisons still work when nothing was stored.
QByteArray storedCopy() {
    QFile file(ORVClientConfigManager::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns only from this helper, so the calling test carries on
// even if the file could not be opened.
void writeStoredCopy(const QByteArray& bytes) {
    QFile file(ORVClientConfigManager::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ClientConfigDownload : public DownloadsTest {
protected:
    // Posting this notification is what the first test relies on to start a configuration download
    // without calling the manager directly.
    void activate() {
        kit::NotificationCenter::defaultCenter().postNotification(
            kit::Application::DidBecomeActiveNotification);
    }

    ORVClientConfigManager& manager = ORVClientConfigManager::sharedManager();
    // Registered when the fixture is constructed, so it counts only notifications posted during
    // this test.
    NotificationCounter updates{ORVClientConfigManager::ClientConfigUpdatedNotification};
};

} // namespace

TEST_F(ClientConfigDownload, EachActivationDownloadsAndAFirstDownloadIsStoredAppliedAndPosted) {
    activate();
    ASSERT_TRUE(waitForAnswers("GET", "clientconfig"));
    EXPECT_TRUE(received("GET", "clientconfig").header("If-Modified-Since").isEmpty());
    EXPECT_EQ(updates.count, 1);
    EXPECT_EQ(manager.feedbackMaxIntervalInDays(), 14);
    EXPECT_EQ(manager.enabledOrderAddons().size(), 3);
    EXPECT_EQ(manager.contactEmail(), "kundservice@brisvane.example");
    EXPECT_EQ(ORVClientConfigManager::lastDownloadedClientConfigDictionary(),
              service.clientConfig().document().object());

    // The stored copy is newer than the service's: 304 changes nothing.
    const QByteArray stored = storedCopy();
    activate();
    // The count is 2 because waitForAnswers counts every request for this path since the service
    // started, including the first activation's.
    ASSERT_TRUE(waitForAnswers("GET", "clientconfig", 2));
    EXPECT_FALSE(received("GET", "clientconfig").header("If-Modified-Since").isEmpty());
    EXPECT_EQ(storedCopy(), stored);
    EXPECT_EQ(updates.count, 1);
}

TEST_F(ClientConfigDownload, OnlyTheDownloadedKeysAreAppliedAndOnlyAChangePosts) {
    // Each step scripts one reply and gives the expected cumulative update count, the phone the
    // manager then reports and whether a file was stored.
    struct Step {
        sim::Reply reply;
        int updates;
        const char* contactPhone;
        bool stored;
    };
    // The phone before any download; the first step sends it back unchanged, so no update is
    // posted even though a file is stored.
    const QString phone = manager.contactPhone();
    const Step steps[] = {
        {sim::Reply::json(QJsonObject{{"ContactPhone", phone}}), 0, "+46 8 555 010 10", true},
        {sim::Reply::json(QJsonObject{{"ContactPhone", "+46 8 123 45 67"}}), 1, "+46 8 123 45 67", true},
        {sim::Reply::json(
             QJsonObject{{"PayPalPaymentsEnabled", false}, {"FixedPriceEnabled", false}, {"Brand", 7}}),
         2, "+46 8 123 45 67", true},
        {sim::Reply::json(QJsonArray{QJsonObject{{"ContactPhone", "0"}}}), 2, "+46 8 123 45 67", false},
        {sim::Reply::raw("{\"ContactPhone\": ", "application/json"), 2, "+46 8 123 45 67", false},
        {sim::Reply::message(500, "Underhåll pågår"), 2, "+46 8 123 45 67", false},
    };
    // The step number labels failures, and index + 1 is the total request count expected after
    // this step.
    int index = 0;
    for (const Step& step : steps) {
        // Removing the file first makes each step's stored flag reflect only this step's reply.
        QFile::remove(ORVClientConfigManager::filePath());
        service.script("GET", "clientconfig", step.reply);
        // Calling the update directly keeps it to one request per step, so the waited count grows
        // by one each time.
        manager.updateClientConfigFromRemote();
        ASSERT_TRUE(waitForAnswers("GET", "clientconfig", index + 1)) << index;
        EXPECT_EQ(updates.count, step.updates) << index;
        EXPECT_EQ(manager.contactPhone(), step.contactPhone) << index;
        EXPECT_EQ(QFile::exists(ORVClientConfigManager::filePath()), step.stored) << index;
        // The third step's numeric Brand is not applied, and no later step changes the brand
        // either.
        EXPECT_EQ(manager.brand(), "brisvane") << index;
        ++index;
    }
    // The third step's false PayPalPaymentsEnabled survives the top-level array, the truncated
    // JSON and the 500 that follow.
    EXPECT_FALSE(manager.payPalPaymentsEnabled());
}

TEST_F(ClientConfigDownload, ADamagedStoredCopyIsReplacedWithoutAskingIfModified) {
    // Truncated JSON, so the stored copy cannot be parsed and gives no date to ask with.
    writeStoredCopy(R"({"ContactPhone": "+46 8 1)");
    manager.updateClientConfigFromRemote();
    ASSERT_TRUE(waitForAnswers("GET", "clientconfig"));
    EXPECT_TRUE(received("GET", "clientconfig").header("If-Modified-Since").isEmpty());
    EXPECT_EQ(ORVClientConfigManager::lastDownloadedClientConfigDictionary(),
              service.clientConfig().document().object());
}

TEST_F(ClientConfigDownload, AFolderInPlaceOfTheStoredCopyIsKeptAsideAndTheDownloadStoredOwnerOnly) {
    const QString path = ORVClientConfigManager::filePath();
    // A directory with a child sits exactly where the configuration file belongs, so the file
    // cannot simply be written over it.
    ASSERT_TRUE(QDir().mkpath(QDir(path).filePath("inside")));
    manager.updateClientConfigFromRemote();
    ASSERT_TRUE(waitForAnswers("GET", "clientconfig"));

    EXPECT_TRUE(QFileInfo(path).isFile());
    // 0x0077 masks Qt's group and other permission bits; zero means only the owner has any access
    // to the new file.
    EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);
    EXPECT_EQ(ORVClientConfigManager::lastDownloadedClientConfigDictionary(),
              service.clientConfig().document().object());
    const QFileInfo info(path);
    // The directory must have been renamed to a sibling named after the file plus a ".corrupt-"
    // suffix; exactly one such directory, still holding its child, shows it was moved aside and
    // not deleted.
    const QStringList aside = info.dir().entryList({info.fileName() + ".corrupt-*"}, QDir::Dirs);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QDir(info.dir().filePath(aside.first())).exists("inside"));
}
