/*
 * Tests the remote texts download: posting the became-active notification or calling
 * fetchJsonStringsFromRemote sends GET strings. A table with sv, en and nb objects is stored at
 * the current app version's path, laid over the built-in texts and announced with
 * LanguageChangeNotification. tables builds the object the service returns, and the fixture
 * selects Swedish so every lookup compares against Swedish texts. Incomplete, malformed, 304 and
 * error answers must leave the file absent, the notification count at zero and the built-in text
 * in place.
 */
#include "DownloadsFixture.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVLocalization.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

using downloadstest::DownloadsTest;
using downloadstest::NotificationCounter;

namespace {

// The stored table's file name depends on the current app version.
QString storedTextsPath() {
    return ORVRemoteStringFileManager::filePathForAppVersion(ORVAppUtil::currentAppVersion());
}

// Swedish gets the given texts and English an empty object; leaving Norwegian out builds a table
// that must be rejected.
QJsonObject tables(const QJsonObject& swedish, bool withNorwegian = true) {
    QJsonObject all{{"sv", swedish}, {"en", QJsonObject{}}};
    if (withNorwegian) {
        all.insert("nb", QJsonObject{});
    }
    return all;
}

class TextsDownload : public DownloadsTest {
protected:
    void SetUp() override {
        DownloadsTest::SetUp();
        // Runs after the base SetUp, which starts the service and points the client at it.
        localization.setLanguageToLocale("sv");
    }

    void activate() {
        kit::NotificationCenter::defaultCenter().postNotification(
            kit::Application::DidBecomeActiveNotification);
    }

    ORVLocalization& localization = ORVLocalization::sharedLocalization();
    NotificationCounter languageChanges{ORVLocalization::LanguageChangeNotification};
};

} // namespace

TEST_F(TextsDownload, AValidTableIsStoredLaidOverTheBuiltInTextsAndAnnounced) {
    service.strings().setDocument(QJsonDocument(tables({{"menu_booking", "Beställ en taxi"}})));
    // A later modification date than the one set below, so the second request's date is not older
    // than the service's copy and no new table is sent.
    service.strings().setLastModified(QDateTime(QDate(2100, 1, 1), QTime(0, 0), QTimeZone::utc()));
    activate();
    ASSERT_TRUE(waitForAnswers("GET", "strings"));
    EXPECT_TRUE(received("GET", "strings").header("If-Modified-Since").isEmpty());
    EXPECT_EQ(languageChanges.count, 1);
    EXPECT_EQ(localization.getStringForKey("menu_booking"), "Beställ en taxi");
    // A key missing from the download still resolves to its built-in text, so the download is laid
    // over the built-in table rather than replacing it.
    EXPECT_EQ(localization.getStringForKey("menu_history"), "Mina resor");

    // The next activation asks with the stored table's date; the service has nothing newer.
    service.strings().setLastModified(QDateTime(QDate(2024, 1, 15), QTime(8, 0), QTimeZone::utc()));
    activate();
    ASSERT_TRUE(waitForAnswers("GET", "strings", 2));
    // The header carries an HTTP date, which ends in GMT.
    EXPECT_TRUE(received("GET", "strings").header("If-Modified-Since").endsWith(" GMT"));
    EXPECT_EQ(languageChanges.count, 1);
}

TEST_F(TextsDownload, WhatIsNotAFullTableIsNotStored) {
    // In order: no Norwegian table, an array, a language whose value is a text, a 304 with no
    // body, and a 503; none of them is a full table.
    const sim::Reply replies[] = {
        sim::Reply::json(tables({{"menu_booking", "Utan norska"}}, false)),
        sim::Reply::json(QJsonArray{"sv", "en", "nb"}),
        sim::Reply::json(QJsonObject{{"sv", "Svenska"}, {"en", QJsonObject{}}, {"nb", QJsonObject{}}}),
        sim::Reply::empty(304),
        sim::Reply::message(503, "Underhåll"),
    };
    int index = 0;
    for (const sim::Reply& reply : replies) {
        service.script("GET", "strings", reply);
        localization.remoteFileManager().fetchJsonStringsFromRemote();
        // index is incremented first, so the n-th reply waits for n requests in total.
        ASSERT_TRUE(waitForAnswers("GET", "strings", ++index));
        EXPECT_FALSE(QFile::exists(storedTextsPath())) << index;
        EXPECT_EQ(languageChanges.count, 0) << index;
        EXPECT_EQ(localization.getStringForKey("menu_booking"), "Boka taxi") << index;
    }
}

TEST_F(TextsDownload, ADamagedStoredTableIsReplacedWithoutAskingIfModified) {
    QFile damaged(storedTextsPath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Truncated JSON, so the stored table cannot be read and gives no date to ask with.
    damaged.write(R"({"sv": {"menu_booking": "Bo)");
    damaged.close();
    service.script("GET", "strings", sim::Reply::json(tables({{"menu_booking", "Ny text"}})));
    localization.remoteFileManager().fetchJsonStringsFromRemote();
    ASSERT_TRUE(waitForAnswers("GET", "strings"));
    EXPECT_TRUE(received("GET", "strings").header("If-Modified-Since").isEmpty());
    EXPECT_EQ(localization.getStringForKey("menu_booking"), "Ny text");
}

TEST_F(TextsDownload, RequestsCarryTheCurrentLanguage) {
    localization.setLanguageToLocale("nb");
    // A raw GET with a null success callback and a no-op failure callback; only the headers the
    // request carries matter here.
    OrvantaAPIClient::sharedClient().GET("strings", QJsonValue(), nullptr, [](auto&, const auto&) {});
    ASSERT_TRUE(waitForAnswers("GET", "strings"));
    EXPECT_EQ(received("GET", "strings").header("Accept-Language"), "nb");
}
