/*
 * Keeps one JSON texts table per application version on disk and refreshes it from the booking
 * service each time the application becomes active. A fetch sends the stored file's date only when
 * that file still reads as an object, and the table is stored only when dictionaryIsValid accepts
 * it. saveDictionary writes the file, or keeps the table in m_unsavedDictionary when the write
 * fails, then notifies the delegate. downloadedDictionary prefers that in-memory copy over the
 * file.
 */
#include "core/ORVRemoteStringFileManager.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/OrvantaAPIClient.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/PrivateFiles.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

const std::array<QString, 3> kRequiredLanguages = {QStringLiteral("sv"), QStringLiteral("en"),
                                                   QStringLiteral("nb")};

} // namespace

std::unique_ptr<ORVRemoteStringFileManager>
ORVRemoteStringFileManager::newRemoteStringFileManagerWithDelegate(
    ORVRemoteStringFileManagerDelegate* delegate) {
    return std::make_unique<ORVRemoteStringFileManager>(delegate);
}

ORVRemoteStringFileManager::ORVRemoteStringFileManager(ORVRemoteStringFileManagerDelegate* delegate) {
    setDelegate(delegate);
    kit::NotificationCenter::defaultCenter().addObserver(
        this, kit::Application::DidBecomeActiveNotification,
        [this](const kit::Notification&) { fetchJsonStringsFromRemote(); });
}

ORVRemoteStringFileManager::~ORVRemoteStringFileManager() {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

OrvantaAPIClient& ORVRemoteStringFileManager::apiClient() const {
    return OrvantaAPIClient::sharedClient();
}

void ORVRemoteStringFileManager::fetchJsonStringsFromRemote() {
    const QString appVersion = ORVAppUtil::currentAppVersion();
    const QString path = filePathForAppVersion(appVersion);
    // The date is taken only when the stored file reads back as a JSON object; otherwise an empty
    // string goes to the client instead.
    const QString storedCopyDate =
        dictionaryForAppVersionIfExists(appVersion)
            ? NSString_OrvantaLibrary::notModifiedSinceDateRfc822StringForFilePath(path)
            : QString();
    // The reply may arrive after the manager is gone; the QPointer then turns into null and the
    // callback returns early.
    const QPointer<ORVRemoteStringFileManager> manager(this);
    apiClient().fetchJsonStringsIfModifiedSince(
        storedCopyDate,
        [manager, path](kit::HTTPRequestOperation& operation, const QJsonValue& responseObject) {
            // A 304 means the stored file is current, so nothing is saved and the delegate is not
            // told.
            if (!manager || operation.response().statusCode() == 304) {
                return;
            }
            if (dictionaryIsValid(responseObject)) {
                manager->saveDictionary(responseObject.toObject(), path);
            }
        },
        [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {});
}

ORVRemoteStringFileManagerDelegate* ORVRemoteStringFileManager::delegate() const {
    return m_delegateLifetime ? m_delegate : nullptr;
}

void ORVRemoteStringFileManager::setDelegate(ORVRemoteStringFileManagerDelegate* delegate) {
    m_delegate = delegate;
    // A delegate that is not a QObject leaves m_delegateLifetime null, so delegate() then answers
    // nullptr even though m_delegate is set.
    m_delegateLifetime = dynamic_cast<QObject*>(delegate);
}

QString ORVRemoteStringFileManager::filePathForAppVersion(const QString& appVersion) {
    const QString fileName = QStringLiteral("strings_") + appVersion + QStringLiteral(".json");
    const QString path = QDir::cleanPath(NSString_OrvantaLibrary::filePathForFileWithName(fileName));
    const QString documents = QDir::cleanPath(kit::Paths::documentsDirectory());
    // Both the folder and the name must match: a version "1/2" gives a fileName() of "2.json", not
    // "strings_1/2.json", so the answer is empty.
    const bool directlyInDocuments =
        QFileInfo(path).absolutePath() == QFileInfo(documents).absoluteFilePath() &&
        QFileInfo(path).fileName() == fileName;
    return directlyInDocuments ? path : QString();
}

void ORVRemoteStringFileManager::deleteDictionaryWithAppVersion(const QString& appVersion) {
    NSString_OrvantaLibrary::deleteFileAtPathIfExists(filePathForAppVersion(appVersion));
}

std::optional<QJsonObject>
ORVRemoteStringFileManager::dictionaryForAppVersionIfExists(const QString& appVersion) {
    const std::optional<QByteArray> bytes = kit::PrivateFiles::read(filePathForAppVersion(appVersion));
    if (!bytes) {
        return std::nullopt;
    }
    const QJsonValue dictionary = NSString_OrvantaLibrary::jsonDictionary(*bytes);
    // A file holding valid JSON that is not an object, such as an array, counts as absent.
    return dictionary.isObject() ? std::optional<QJsonObject>(dictionary.toObject()) : std::nullopt;
}

bool ORVRemoteStringFileManager::dictionaryIsValid(const QJsonValue& dictionary) {
    // A non-object becomes an empty object here and fails every check; an object with "sv" and
    // "en" tables but no "nb" is also rejected.
    const QJsonObject tables = dictionary.toObject();
    return std::all_of(kRequiredLanguages.begin(), kRequiredLanguages.end(),
                       [&](const QString& language) { return tables.value(language).isObject(); });
}

bool ORVRemoteStringFileManager::saveDictionary(const QJsonObject& dictionary, const QString& filePath) {
    // A table that cannot be written (a full disk) is still used, from memory, for this run.
    const bool saved = NSString_OrvantaLibrary::saveDictionaryToDiskAtFilePath(dictionary, filePath);
    if (saved) {
        // Clearing it makes downloadedDictionary read the new file rather than an older unsaved
        // table.
        m_unsavedDictionary.reset();
    } else {
        qWarning("failed to save");
        m_unsavedDictionary = dictionary;
    }
    // The delegate is told after either outcome, since the new table is then available from disk
    // or from memory.
    if (ORVRemoteStringFileManagerDelegate* told = delegate()) {
        told->didUpdateLanguageDictionary();
    }
    return saved;
}

std::optional<QJsonObject> ORVRemoteStringFileManager::downloadedDictionary() const {
    if (m_unsavedDictionary) {
        return m_unsavedDictionary;
    }
    return dictionaryForAppVersionIfExists(ORVAppUtil::currentAppVersion());
}
