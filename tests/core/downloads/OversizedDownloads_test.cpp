// A configuration or texts answer over the transport's cap is neither applied nor saved.
#include "DownloadsFixture.h"

#include "core/ORVAppUtil.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVRemoteStringFileManager.h"
#include "kit/net/URLError.h"
#include "kit/net/URLRequest.h"

#include <QFile>
#include <QJsonDocument>

using downloadstest::DownloadsTest;
using downloadstest::NotificationCounter;

namespace {

/// A valid JSON object of a little more than `bytes` bytes: every key of both downloads, padded by
/// one long text.
QByteArray hugeAnswer(qsizetype bytes) {
    QJsonObject body{{"ContactPhone", "+46 8 999 99 99"},
                     {"sv", QJsonObject{{"menu_booking", "För stort"}}},
                     {"en", QJsonObject{}},
                     {"nb", QJsonObject{}}};
    body.insert("padding", QString(bytes, QChar('x')));
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

} // namespace

TEST_F(DownloadsTest, AnAnswerOverTheCapIsNeitherAppliedNorSaved) {
    ORVClientConfigManager& config = ORVClientConfigManager::sharedManager();
    ORVLocalization& localization = ORVLocalization::sharedLocalization();
    localization.setLanguageToLocale("sv");
    const QString phone = config.contactPhone();
    const QString booking = localization.getStringForKey("menu_booking");
    NotificationCounter configChanges{ORVClientConfigManager::ClientConfigUpdatedNotification};
    NotificationCounter languageChanges{ORVLocalization::LanguageChangeNotification};
    // Just over the transport's cap: what counts is passing it, and an answer many times its size
    // only makes the test slow on a busy machine.
    const QByteArray overTheCap = hugeAnswer(kit::URLRequest::DefaultMaximumResponseBytes);
    service.script("GET", "clientconfig", sim::Reply::raw(overTheCap, "application/json"),
                   sim::Repeat::Always);
    service.script("GET", "strings", sim::Reply::raw(overTheCap, "application/json"), sim::Repeat::Always);

    std::optional<kit::Error> configError;
    OrvantaAPIClient::sharedClient().fetchClientConfigIfModifiedSince(
        QString(), nullptr, [&](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>&) {
            configError = operation.error();
        });
    config.updateClientConfigFromRemote();
    localization.remoteFileManager().fetchJsonStringsFromRemote();
    ASSERT_TRUE(waitForAnswers("GET", "clientconfig", 2));
    ASSERT_TRUE(waitForAnswers("GET", "strings"));

    ASSERT_TRUE(configError);
    EXPECT_EQ(configError->code, kit::URLError::DataLengthExceedsMaximum);
    EXPECT_EQ(config.contactPhone(), phone);
    EXPECT_EQ(localization.getStringForKey("menu_booking"), booking);
    EXPECT_EQ(configChanges.count, 0);
    EXPECT_EQ(languageChanges.count, 0);
    EXPECT_FALSE(QFile::exists(ORVClientConfigManager::filePath()));
    EXPECT_FALSE(
        QFile::exists(ORVRemoteStringFileManager::filePathForAppVersion(ORVAppUtil::currentAppVersion())));
}
