/*
 * Turns a Coding object tree into a JSON object. The root's encodeWithCoder fills a fresh archiver
 * through the typed encode methods, and each of them funnels into put; the class name is added
 * last. Nested objects recurse through archivedJsonWithRootObject, so each gets its own archiver
 * and its own class entry. Dates, bytes and dictionaries are written as one-key wrapper objects,
 * so a reader can tell them apart from plain values and from archived objects.
 */
#include "kit/foundation/KeyedArchiver.h"

#include "kit/foundation/ArchiveFormat.h"
#include "kit/foundation/Coding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QtDebug>
#include <limits>

namespace kit {

namespace {

QJsonObject wrapped(QLatin1StringView kind, const QJsonValue& value) {
    return QJsonObject{{kind, value}};
}

// Converted to UTC with milliseconds first, so a time at +02:00 is written as the same instant two
// hours earlier, and the reader gets back a UTC date.
QJsonValue dateJson(const QDateTime& value) {
    return wrapped(archiveformat::dateKey, value.toTimeZone(QTimeZone::utc()).toString(Qt::ISODateWithMs));
}

// Base64 output is ASCII, so reading it as Latin-1 loses nothing.
QJsonValue dataJson(const QByteArray& value) {
    return wrapped(archiveformat::dataKey, QString::fromLatin1(value.toBase64()));
}

/// The JSON of a plain value; undefined when the value's type cannot be archived.
QJsonValue plainJson(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    // All signed types and the narrow unsigned type fit a qint64 unchanged.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Unsigned 64-bit values above the qint64 maximum are refused rather than wrapped; 2^63
        // would otherwise turn negative.
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
            return QJsonValue::Undefined;
        }
        return value.toLongLong();
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? dateJson(value.toDateTime()) : QJsonValue::Undefined;
    case QMetaType::QByteArray:
        return dataJson(value.toByteArray());
    case QMetaType::QStringList:
    // A QStringList comes back from toList as a list of text variants. One entry that cannot be
    // archived refuses the whole list, so no partial array is written.
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant& entry : value.toList()) {
            const QJsonValue json = plainJson(entry);
            if (json.isUndefined()) {
                return QJsonValue::Undefined;
            }
            array.append(json);
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject dictionary;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const QJsonValue json = plainJson(it.value());
            if (json.isUndefined()) {
                return QJsonValue::Undefined;
            }
            dictionary.insert(it.key(), json);
        }
        // Wrapped so that a reader does not take the dictionary for an archived object.
        return wrapped(archiveformat::dictionaryKey, dictionary);
    }
    default:
        return QJsonValue::Undefined;
    }
}

} // namespace

QByteArray KeyedArchiver::archivedDataWithRootObject(const Coding& rootObject) {
    return QJsonDocument(archivedJsonWithRootObject(rootObject)).toJson(QJsonDocument::Compact);
}

QJsonObject KeyedArchiver::archivedJsonWithRootObject(const Coding& rootObject) {
    KeyedArchiver coder;
    rootObject.encodeWithCoder(coder);
    // Copied out of the coder before it goes out of scope. The class entry is inserted after
    // encoding, so it replaces any value the object wrote under the same key.
    QJsonObject json = coder.m_values;
    json.insert(archiveformat::classKey, rootObject.className());
    return json;
}

void KeyedArchiver::put(const QString& key, const QJsonValue& value) {
    // A refused key is dropped with a warning instead of failing, so encoding goes on with the
    // remaining keys.
    if (key.startsWith(archiveformat::reservedPrefix)) {
        qWarning() << "KeyedArchiver: keys starting with" << archiveformat::reservedPrefix
                   << "are reserved; not written:" << key;
        return;
    }
    m_values.insert(key, value);
}

void KeyedArchiver::encodeBool(bool value, const QString& key) {
    put(key, value);
}

void KeyedArchiver::encodeInteger(qint64 value, const QString& key) {
    put(key, value);
}

void KeyedArchiver::encodeDouble(double value, const QString& key) {
    put(key, value);
}

void KeyedArchiver::encodeString(const QString& value, const QString& key) {
    if (!value.isNull()) {
        put(key, value);
    }
}

void KeyedArchiver::encodeDate(const QDateTime& value, const QString& key) {
    if (value.isValid()) {
        put(key, dateJson(value));
    }
}

void KeyedArchiver::encodeData(const QByteArray& value, const QString& key) {
    if (!value.isNull()) {
        put(key, dataJson(value));
    }
}

bool KeyedArchiver::encodeValue(const QVariant& value, const QString& key) {
    // An invalid variant is nothing to write, not a refusal, so it reports success.
    if (!value.isValid()) {
        return true;
    }
    const QJsonValue json = plainJson(value);
    if (json.isUndefined()) {
        return false;
    }
    put(key, json);
    return true;
}

void KeyedArchiver::encodeObject(const Coding* object, const QString& key) {
    if (object) {
        put(key, archivedJsonWithRootObject(*object));
    }
}

void KeyedArchiver::encodeObjectList(const QList<const Coding*>& objects, const QString& key) {
    QJsonArray array;
    for (const Coding* object : objects) {
        if (object) {
            array.append(archivedJsonWithRootObject(*object));
        }
    }
    // The key is written even when the list is empty or every entry was null, giving an empty
    // array.
    put(key, array);
}

} // namespace kit
