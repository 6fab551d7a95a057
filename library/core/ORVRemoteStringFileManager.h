#pragma once

#include "core/ORVRemoteStringFileManagerDelegate.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class OrvantaAPIClient;

/// Downloads the booking service's texts table every time the application becomes active and
/// keeps it in the documents folder as "strings_<application version>.json", one file per
/// version. "If-Modified-Since" goes with the request only when the stored table can be read,
/// so a damaged one is replaced; a table is stored only when it holds Swedish, English and
/// Norwegian.
class ORVRemoteStringFileManager : public QObject {
    Q_OBJECT
public:
    /// A downloader telling `delegate` (a QObject, or nothing), owned by the caller.
    static std::unique_ptr<ORVRemoteStringFileManager>
    newRemoteStringFileManagerWithDelegate(ORVRemoteStringFileManagerDelegate* delegate);

    explicit ORVRemoteStringFileManager(ORVRemoteStringFileManagerDelegate* delegate);
    ~ORVRemoteStringFileManager() override;

    /// The booking-service client the tables come from (the shared one).
    OrvantaAPIClient& apiClient() const;
    /// Asks for a table newer than the stored one of this version; a valid one is stored and
    /// the delegate told. A 304, an invalid table and failures change nothing.
    void fetchJsonStringsFromRemote();

    /// The delegate while it lives; held weakly, through its QObject.
    ORVRemoteStringFileManagerDelegate* delegate() const;
    void setDelegate(ORVRemoteStringFileManagerDelegate* delegate);

    /// The stored table's path for `appVersion`; empty when the version would name a file
    /// outside the documents folder (a version is read back from the user defaults).
    static QString filePathForAppVersion(const QString& appVersion);
    /// Deletes the stored table of `appVersion` when there is one.
    static void deleteDictionaryWithAppVersion(const QString& appVersion);
    /// The stored table of `appVersion`; nothing when it is missing or not a JSON object.
    static std::optional<QJsonObject> dictionaryForAppVersionIfExists(const QString& appVersion);
    /// True for an object holding a table (an object) for each of "sv", "en" and "nb".
    static bool dictionaryIsValid(const QJsonValue& dictionary);

    /// Writes `dictionary` to `filePath` (atomically) and tells the delegate. When the file
    /// cannot be written the earlier file stays, one console line says so, and the table is
    /// kept in memory instead; answers whether it was written.
    bool saveDictionary(const QJsonObject& dictionary, const QString& filePath);
    /// The last downloaded table: the one kept in memory after a failed write, else the stored
    /// table of the running version.
    std::optional<QJsonObject> downloadedDictionary() const;

private:
    std::optional<QJsonObject> m_unsavedDictionary;
    ORVRemoteStringFileManagerDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateLifetime;
};
