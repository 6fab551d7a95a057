#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace kit {

/// A bundle of read-only resources under one Qt resource root: the application's bundle
/// settings ("Info.json"), its localized strings table ("Localizable.json") and resources
/// by name and type.
class Bundle {
public:
    explicit Bundle(QString resourceRoot);

    /// The application's bundle (":/app" unless a test points it elsewhere).
    static Bundle& mainBundle();
    /// The library's resources (":/OrvantaLibraryBundle").
    static Bundle& libraryBundle();
    static void setMainBundleRoot(const QString& resourceRoot);

    QString resourceRoot() const { return m_root; }

    /// The bundle settings. The environment variable ORVANTA_API_URL, when set, replaces
    /// "OrvantaAPI" / "API-URL", so a run can point the application at another service.
    QJsonObject infoDictionary() const;
    QJsonValue objectForInfoDictionaryKey(const QString& key) const;

    QString bundleIdentifier() const;
    QString shortVersionString() const;
    QString bundleVersion() const;
    QString displayName() const;
    QString bundleName() const;
    QString executableName() const;

    /// A text of the bundle's strings tables: the table of the preferred localization
    /// ("<language>.lproj/Localizable.json") when it has the key, else the bundle's own table;
    /// empty when neither has it.
    QString localizedString(const QString& key) const;
    /// The language (a two-letter code) whose strings table bundles ask first; none at start.
    /// The application sets it to the language it shows its texts in.
    static QString preferredLocalization();
    static void setPreferredLocalization(const QString& language);

    /// The path of `name.type` (optionally in a subfolder), or empty when there is none.
    QString pathForResource(const QString& name, const QString& type, const QString& subdirectory = {}) const;
    /// The bytes of a resource, or empty when there is none.
    QByteArray dataForResource(const QString& name, const QString& type,
                               const QString& subdirectory = {}) const;
    /// A JSON resource parsed; null when missing or malformed.
    QJsonValue jsonResource(const QString& name, const QString& subdirectory = {}) const;

private:
    QString infoString(const QString& key) const;

    QString m_root;
};

} // namespace kit
