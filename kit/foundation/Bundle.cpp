/*
 * Finds named files under a bundle's resource root and reads its settings and localized strings
 * from JSON resources there. The main and library bundles and the chosen language are kept in
 * holders obtained through shared<>(), so every caller sees the same ones. pathForResource turns a
 * name, type and optional subdirectory into an existing path, or an empty string. jsonResource
 * parses that path, and infoDictionary and localizedString read their JSON through it.
 */
#include "kit/foundation/Bundle.h"

#include "kit/foundation/SharedRegistry.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <algorithm>

namespace kit {

namespace {

// Root of the main bundle until setMainBundleRoot replaces the shared one.
const QString kDefaultMainRoot = QStringLiteral(":/app");
const QString kLibraryRoot = QStringLiteral(":/OrvantaLibraryBundle");

struct MainBundleHolder {
    Bundle bundle{kDefaultMainRoot};
};

struct LibraryBundleHolder {
    Bundle bundle{kLibraryRoot};
};

struct PreferredLocalizationHolder {
    QString language;
};

const QString kStringsTable = QStringLiteral("Localizable");

// Gives an undefined value when the file cannot be opened or is not valid JSON; otherwise the
// top-level object or array.
QJsonValue readJsonFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        return {};
    }
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

/// The JSON of the file at `path`. Files built into the executable (":/" resources) never change
/// while it runs, so each is parsed once: the bundle settings are asked for many times a launch.
QJsonValue parseJsonFile(const QString& path) {
    // An empty path is how pathForResource reports a missing file, so the caller gets a null value
    // and toObject() yields an empty object.
    if (path.isEmpty()) {
        return {};
    }
    if (!path.startsWith(QLatin1Char(':'))) {
        return readJsonFile(path);
    }
    // Failures are cached too: a missing or broken built-in file is read once and its empty value
    // reused.
    static QHash<QString, QJsonValue> parsed;
    const auto known = parsed.constFind(path);
    if (known != parsed.cend()) {
        return *known;
    }
    const QJsonValue value = readJsonFile(path);
    parsed.insert(path, value);
    return value;
}

} // namespace

Bundle::Bundle(QString resourceRoot) : m_root(std::move(resourceRoot)) {}

Bundle& Bundle::mainBundle() {
    return shared<MainBundleHolder>().bundle;
}

Bundle& Bundle::libraryBundle() {
    return shared<LibraryBundleHolder>().bundle;
}

void Bundle::setMainBundleRoot(const QString& resourceRoot) {
    shared<MainBundleHolder>().bundle = Bundle(resourceRoot);
}

// Info.json is parsed once, but the environment is read on every call. ORVANTA_API_URL replaces
// only "API-URL" inside "OrvantaAPI" and keeps that object's other keys.
QJsonObject Bundle::infoDictionary() const {
    QJsonObject info = jsonResource(QStringLiteral("Info")).toObject();
    const QString apiUrl = qEnvironmentVariable("ORVANTA_API_URL");
    if (!apiUrl.isEmpty()) {
        QJsonObject api = info.value(QStringLiteral("OrvantaAPI")).toObject();
        api.insert(QStringLiteral("API-URL"), apiUrl);
        info.insert(QStringLiteral("OrvantaAPI"), api);
    }
    return info;
}

QJsonValue Bundle::objectForInfoDictionaryKey(const QString& key) const {
    return infoDictionary().value(key);
}

QString Bundle::infoString(const QString& key) const {
    return objectForInfoDictionaryKey(key).toString();
}

QString Bundle::bundleIdentifier() const {
    return infoString(QStringLiteral("CFBundleIdentifier"));
}

QString Bundle::shortVersionString() const {
    return infoString(QStringLiteral("CFBundleShortVersionString"));
}

QString Bundle::bundleVersion() const {
    return infoString(QStringLiteral("CFBundleVersion"));
}

QString Bundle::displayName() const {
    return infoString(QStringLiteral("CFBundleDisplayName"));
}

QString Bundle::bundleName() const {
    return infoString(QStringLiteral("CFBundleName"));
}

QString Bundle::executableName() const {
    return infoString(QStringLiteral("CFBundleExecutable"));
}

// Example: with language "sv", the key is looked up in sv.lproj/Localizable.json. A missing or
// non-string value there falls back to the root Localizable.json, and then to an empty string.
QString Bundle::localizedString(const QString& key) const {
    const QString language = preferredLocalization();
    if (!language.isEmpty()) {
        const QJsonValue localized =
            jsonResource(kStringsTable, language + QStringLiteral(".lproj")).toObject().value(key);
        if (localized.isString()) {
            return localized.toString();
        }
    }
    return jsonResource(kStringsTable).toObject().value(key).toString();
}

QString Bundle::preferredLocalization() {
    return shared<PreferredLocalizationHolder>().language;
}

void Bundle::setPreferredLocalization(const QString& language) {
    // A language code only (two or three lower-case letters): never a path out of the bundle.
    const bool isCode = language.size() >= 2 && language.size() <= 3 &&
                        std::all_of(language.begin(), language.end(), [](QChar character) {
                            return character >= QLatin1Char('a') && character <= QLatin1Char('z');
                        });
    // "sv" or "fin" is kept; "en-US", "EN" or "../x" clears the language, so only the root strings
    // table is used.
    shared<PreferredLocalizationHolder>().language = isCode ? language : QString();
}

QString Bundle::pathForResource(const QString& name, const QString& type, const QString& subdirectory) const {
    // Names are resource names, never paths: nothing outside the bundle can be reached.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QStringLiteral(".."))) {
        return {};
    }
    // Example: name "Info", type "json", no subdirectory, root ":/app" gives ":/app/Info.json".
    QString fileName = name;
    if (!type.isEmpty()) {
        fileName += QLatin1Char('.') + type;
    }
    QDir directory(m_root);
    if (!subdirectory.isEmpty()) {
        // A subdirectory may be nested with '/'; only ".." is refused.
        if (subdirectory.contains(QStringLiteral(".."))) {
            return {};
        }
        directory = QDir(directory.filePath(subdirectory));
    }
    const QString path = directory.filePath(fileName);
    // Callers take an empty result to mean "not found".
    return QFile::exists(path) ? path : QString();
}

QByteArray Bundle::dataForResource(const QString& name, const QString& type,
                                   const QString& subdirectory) const {
    const QString path = pathForResource(name, type, subdirectory);
    if (path.isEmpty()) {
        return {};
    }
    QFile file(path);
    // A missing file, one that cannot be opened and an empty file all give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonValue Bundle::jsonResource(const QString& name, const QString& subdirectory) const {
    return parseJsonFile(pathForResource(name, QStringLiteral("json"), subdirectory));
}

} // namespace kit
