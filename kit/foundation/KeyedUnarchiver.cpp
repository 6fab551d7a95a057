/*
 * Rebuilds Coding objects from archives made by KeyedArchiver. The static entry points parse the
 * bytes and look up the archived class name in a shared table of factories and renamed-class
 * mappings. decodeInto then checks that name against the target object before handing the object a
 * fresh unarchiver over the archive's remaining keys. The object's initWithCoder pulls values
 * through the typed decode methods, which return empty values instead of failing, and nested
 * objects go through the same decodeRegistered or decodeInto path. Wrapped dates, bytes and
 * dictionaries are recognised only as one-key objects.
 */
#include "kit/foundation/KeyedUnarchiver.h"

#include "kit/foundation/ArchiveFormat.h"
#include "kit/foundation/Coding.h"
#include "kit/foundation/SharedRegistry.h"

#include <QHash>
#include <QJsonDocument>
#include <QTimeZone>
#include <cmath>

namespace kit {

namespace {

struct ClassTable {
    QHash<QString, KeyedUnarchiver::Factory> factories;
    QHash<QString, QString> classForArchivedName;

    // A name with no mapping stands for itself, so a mapping is needed only for renamed classes.
    QString resolved(const QString& archivedName) const {
        return classForArchivedName.value(archivedName, archivedName);
    }
};

ClassTable& classTable() {
    // One table serves the whole program, so a registration made anywhere affects every decode.
    return shared<ClassTable>();
}

/// Numbers at least this large do not fit a qint64 and decode as 0.
constexpr double kIntegerLimit = 9.2e18;

// Only a JSON object at the top is an archive; an array or a parse error gives nothing.
std::optional<QJsonObject> parsedArchive(const QByteArray& data) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

/// The class an archived object names, after mapping; empty when it is no archived object.
QString archivedClass(const QJsonValue& archived) {
    // A non-object gives an empty object here, so its class comes out empty.
    const QJsonValue name = archived.toObject().value(archiveformat::classKey);
    return name.isString() ? classTable().resolved(name.toString()) : QString();
}

/// The content of a one-key wrapper of `kind` ({"$date": ...}); undefined when it is not one.
QJsonValue unwrapped(const QJsonValue& value, QLatin1StringView kind) {
    const QJsonObject object = value.toObject();
    // Exactly one key is required. An object that carries the wrapper key and anything else, such
    // as an archived object, is not taken for a wrapper.
    if (!value.isObject() || object.size() != 1 || !object.contains(kind)) {
        return QJsonValue::Undefined;
    }
    return object.value(kind);
}

QDateTime dateFrom(const QJsonValue& value) {
    const QJsonValue text = unwrapped(value, archiveformat::dateKey);
    if (!text.isString()) {
        return {};
    }
    const QDateTime date = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    // Normalised to UTC to match what the archiver writes; a text that does not parse gives an
    // invalid date.
    return date.isValid() ? date.toTimeZone(QTimeZone::utc()) : QDateTime();
}

QByteArray dataFrom(const QJsonValue& value) {
    const QJsonValue text = unwrapped(value, archiveformat::dataKey);
    if (!text.isString()) {
        return {};
    }
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

/// A plain value; invalid for objects and anything malformed.
QVariant plainValue(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toVariant(); // qint64 for whole numbers, else double
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue& entry : value.toArray()) {
            const QVariant decoded = plainValue(entry);
            if (!decoded.isValid()) {
                // One undecodable entry makes the whole list invalid, matching how the archiver
                // refuses lists.
                return {};
            }
            list.append(decoded);
        }
        return list;
    }
    case QJsonValue::Object: {
        // Tried in the order date, bytes, dictionary. An archived object matches none of them and
        // comes out invalid.
        if (const QDateTime date = dateFrom(value); date.isValid()) {
            return date;
        }
        if (const QByteArray data = dataFrom(value); !data.isNull()) {
            return data;
        }
        const QJsonValue dictionary = unwrapped(value, archiveformat::dictionaryKey);
        if (!dictionary.isObject()) {
            return {};
        }
        QVariantMap map;
        const QJsonObject entries = dictionary.toObject();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const QVariant decoded = plainValue(it.value());
            if (!decoded.isValid()) {
                return {};
            }
            map.insert(it.key(), decoded);
        }
        return map;
    }
    // Null and undefined JSON values are not plain values.
    default:
        return {};
    }
}

} // namespace

KeyedUnarchiver::KeyedUnarchiver(QJsonObject values) : m_values(std::move(values)) {}

void KeyedUnarchiver::registerClass(const QString& className, Factory factory) {
    classTable().factories.insert(className, std::move(factory));
}

void KeyedUnarchiver::setClass(const QString& className, const QString& archivedClassName) {
    classTable().classForArchivedName.insert(archivedClassName, className);
}

std::shared_ptr<Coding> KeyedUnarchiver::unarchiveObjectWithData(const QByteArray& data) {
    const std::optional<QJsonObject> archive = parsedArchive(data);
    return archive ? decodeRegistered(*archive) : nullptr;
}

std::shared_ptr<Coding> KeyedUnarchiver::decodeRegistered(const QJsonValue& archived) {
    // An unknown name finds no factory (an empty function) and gives nothing.
    const Factory factory = classTable().factories.value(archivedClass(archived));
    if (!factory) {
        return nullptr;
    }
    std::shared_ptr<Coding> object = factory();
    // A factory that returns null, or an object whose initWithCoder refuses the values, both give
    // nothing.
    return object && decodeInto(archived, *object) ? object : nullptr;
}

bool KeyedUnarchiver::decodeRoot(const QByteArray& data, Coding& object) {
    const std::optional<QJsonObject> archive = parsedArchive(data);
    return archive && decodeInto(*archive, object);
}

bool KeyedUnarchiver::decodeInto(const QJsonValue& archived, Coding& object) {
    const QString className = archivedClass(archived);
    // The resolved archived name must equal the target's own class name. With a mapping from an
    // old name to a new one, an archive naming the old class decodes into an object of the new
    // class.
    if (className.isEmpty() || className != object.className()) {
        return false;
    }
    QJsonObject values = archived.toObject();
    // The class entry is stripped so the object sees only the keys it encoded.
    values.remove(archiveformat::classKey);
    return object.initWithCoder(KeyedUnarchiver(values));
}

QJsonValue KeyedUnarchiver::value(const QString& key) const {
    return m_values.value(key);
}

std::optional<QJsonArray> KeyedUnarchiver::arrayForKey(const QString& key) const {
    const QJsonValue entries = value(key);
    return entries.isArray() ? std::optional<QJsonArray>(entries.toArray()) : std::nullopt;
}

bool KeyedUnarchiver::containsValueForKey(const QString& key) const {
    return m_values.contains(key);
}

bool KeyedUnarchiver::decodeBoolForKey(const QString& key) const {
    const QJsonValue stored = value(key);
    return stored.isBool() ? stored.toBool() : stored.toDouble() != 0;
}

qint64 KeyedUnarchiver::decodeIntegerForKey(const QString& key) const {
    const QJsonValue stored = value(key);
    if (!stored.isDouble()) {
        return 0;
    }
    const double number = stored.toDouble();
    // The limit sits just below the qint64 maximum, so the cast below cannot overflow; 1e19
    // decodes as 0.
    if (!std::isfinite(number) || std::abs(number) >= kIntegerLimit) {
        return 0;
    }
    // toInteger returns the stored value when it is a whole number that fits, and the truncated
    // cast otherwise: 42 gives 42, 3.9 gives 3 and -3.9 gives -3.
    return stored.toInteger(static_cast<qint64>(number));
}

double KeyedUnarchiver::decodeDoubleForKey(const QString& key) const {
    // Absent values and values that are not numbers give 0.
    return value(key).toDouble();
}

QString KeyedUnarchiver::decodeStringForKey(const QString& key) const {
    const QJsonValue stored = value(key);
    // A null QString, unlike an empty one, tells the caller that the key held no text.
    return stored.isString() ? stored.toString() : QString();
}

QDateTime KeyedUnarchiver::decodeDateForKey(const QString& key) const {
    return dateFrom(value(key));
}

QByteArray KeyedUnarchiver::decodeDataForKey(const QString& key) const {
    return dataFrom(value(key));
}

QVariant KeyedUnarchiver::decodeValueForKey(const QString& key) const {
    return plainValue(value(key));
}

std::shared_ptr<Coding> KeyedUnarchiver::decodeObjectForKey(const QString& key) const {
    return decodeRegistered(value(key));
}

} // namespace kit
