#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace kit {

class Coding;

/// Writes an object and everything it holds into a JSON archive: every object becomes a JSON
/// object carrying its class name, so that KeyedUnarchiver can make it again. The objects
/// must form a tree (an object reached twice is written twice).
class KeyedArchiver {
public:
    /// The archive of `rootObject`, as compact JSON bytes.
    static QByteArray archivedDataWithRootObject(const Coding& rootObject);
    /// The archive of `rootObject`, as a JSON object.
    static QJsonObject archivedJsonWithRootObject(const Coding& rootObject);

    void encodeBool(bool value, const QString& key);
    void encodeInteger(qint64 value, const QString& key);
    void encodeDouble(double value, const QString& key);
    /// A null text writes nothing (the key stays absent); an empty one is written.
    void encodeString(const QString& value, const QString& key);
    /// An invalid date writes nothing.
    void encodeDate(const QDateTime& value, const QString& key);
    /// Null bytes write nothing.
    void encodeData(const QByteArray& value, const QString& key);
    /// A plain value: a boolean, number, text, date, bytes, or a QVariantList / QVariantMap
    /// (array / dictionary) of plain values. An invalid value writes nothing; a value of
    /// another type is refused (false) and writes nothing.
    bool encodeValue(const QVariant& value, const QString& key);
    /// A null object writes nothing.
    void encodeObject(const Coding* object, const QString& key);
    /// An array of objects; null entries are left out.
    template <class T>
    void encodeArrayOfObjects(const QList<std::shared_ptr<T>>& objects, const QString& key) {
        QList<const Coding*> entries;
        for (const auto& object : objects) {
            entries.append(object.get());
        }
        encodeObjectList(entries, key);
    }

private:
    void encodeObjectList(const QList<const Coding*>& objects, const QString& key);
    void put(const QString& key, const QJsonValue& value);

    QJsonObject m_values;
};

} // namespace kit
