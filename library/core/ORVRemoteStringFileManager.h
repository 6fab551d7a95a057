#pragma once

#include "core/ORVRemoteStringFileManagerDelegate.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

/// Downloads the booking service's texts table and keeps it in the documents folder as
/// "strings_<application version>.json", one file per version.
class ORVRemoteStringFileManager : public QObject {
    Q_OBJECT
public:
    /// A downloader telling `delegate` (a QObject, or nothing), owned by the caller.
    static std::unique_ptr<ORVRemoteStringFileManager>
    newRemoteStringFileManagerWithDelegate(ORVRemoteStringFileManagerDelegate* delegate);

    explicit ORVRemoteStringFileManager(ORVRemoteStringFileManagerDelegate* delegate);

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

    /// Writes `dictionary` to `filePath` (atomically) and, when that worked, tells the delegate.
    bool saveDictionary(const QJsonObject& dictionary, const QString& filePath);

private:
    ORVRemoteStringFileManagerDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateLifetime;
};
