#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace kit {

class Coding;

/// Makes objects again from archives written by KeyedArchiver. Anything that does not fit
/// (bytes that are no archive, an unknown class, a value of another type than asked for, an
/// object that refuses its archive) decodes as nothing; decoding never throws.
///
/// Classes are found by the name in the archive: a class registered under that name, or the
/// class that name was mapped to with `setClass` (archives of earlier versions name classes
/// that were renamed since). Registrations live as long as the shared instances.
class KeyedUnarchiver {
public:
    using Factory = std::function<std::shared_ptr<Coding>()>;

    /// Makes archives that name `className` decodable by `unarchiveObjectWithData` and
    /// `decodeObjectForKey`.
    static void registerClass(const QString& className, Factory factory);
    /// Decodes archives that name `archivedClassName` as the class `className`.
    static void setClass(const QString& className, const QString& archivedClassName);

    /// The object archived in `data`, as whichever registered class the archive names.
    static std::shared_ptr<Coding> unarchiveObjectWithData(const QByteArray& data);
    /// The object archived in `data` when the archive names T's class (or a name mapped to it).
    template <class T> static std::shared_ptr<T> unarchivedObjectOfClass(const QByteArray& data) {
        auto object = std::make_shared<T>();
        return decodeRoot(data, *object) ? object : nullptr;
    }

    bool containsValueForKey(const QString& key) const;
    /// False when absent or not a boolean or number.
    bool decodeBoolForKey(const QString& key) const;
    /// 0 when absent or not a number; a fraction is cut off.
    qint64 decodeIntegerForKey(const QString& key) const;
    /// 0 when absent or not a number.
    double decodeDoubleForKey(const QString& key) const;
    /// A null text when absent or not a text.
    QString decodeStringForKey(const QString& key) const;
    /// An invalid date when absent or not a date.
    QDateTime decodeDateForKey(const QString& key) const;
    /// Null bytes when absent or not bytes.
    QByteArray decodeDataForKey(const QString& key) const;
    /// A plain value (bool, qint64 or double, QString, QDateTime, QByteArray, QVariantList,
    /// QVariantMap); invalid when absent or when it holds an object.
    QVariant decodeValueForKey(const QString& key) const;
    /// The object under `key`, as whichever registered class its archive names.
    std::shared_ptr<Coding> decodeObjectForKey(const QString& key) const;
    /// The object under `key` when its archive names T's class (or a name mapped to it).
    template <class T> std::shared_ptr<T> decodeObjectOfClass(const QString& key) const {
        auto object = std::make_shared<T>();
        return decodeInto(value(key), *object) ? object : nullptr;
    }
    /// The array of objects under `key`; nothing when absent or when any entry is not of
    /// T's class.
    template <class T>
    std::optional<QList<std::shared_ptr<T>>> decodeArrayOfObjectsOfClass(const QString& key) const {
        const std::optional<QJsonArray> entries = arrayForKey(key);
        if (!entries) {
            return std::nullopt;
        }
        QList<std::shared_ptr<T>> objects;
        for (const QJsonValue& entry : *entries) {
            auto object = std::make_shared<T>();
            if (!decodeInto(entry, *object)) {
                return std::nullopt;
            }
            objects.append(object);
        }
        return objects;
    }

private:
    explicit KeyedUnarchiver(QJsonObject values);

    static bool decodeRoot(const QByteArray& data, Coding& object);
    static std::shared_ptr<Coding> decodeRegistered(const QJsonValue& archived);
    static bool decodeInto(const QJsonValue& archived, Coding& object);
    QJsonValue value(const QString& key) const;
    std::optional<QJsonArray> arrayForKey(const QString& key) const;

    QJsonObject m_values;
};

} // namespace kit
