#pragma once

#include "kit/foundation/JsonFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariant>

namespace kit {

class Coding;

/// The user-defaults store: typed values by key in one JSON file, "defaults.json" under the
/// data root. Keys are any text ("/" and "@" included).
///
/// Every change is written through at once (atomically), so nothing needs `synchronize()` to
/// survive; a change that could not be written stays visible in memory and goes out with the
/// next successful write. A change to the value already stored writes nothing. `synchronize()`
/// writes what the file still lacks (or a file that is gone) and tells whether the file now
/// holds every value.
///
/// The getters are lenient, as callers expect: a missing key reads as false, 0, a null text,
/// null bytes or an empty object; numbers and numeric texts read as booleans and numbers.
///
/// A file that cannot be read is moved aside ("defaults.json.corrupt-<time>") and the store
/// starts empty.
class UserDefaults {
public:
    static UserDefaults& standardUserDefaults();

    explicit UserDefaults(const QString& filePath);

    /// The value under `key` as stored: bool, qint64, double, QString, QDateTime, QByteArray
    /// (bytes and archived objects), QJsonObject or QJsonArray; invalid when there is none.
    QVariant objectForKey(const QString& key) const;
    bool contains(const QString& key) const;

    /// True for true, non-zero numbers and texts starting with "Y", "y", "T", "t" or a
    /// non-zero digit (after blanks, a sign and zeros); false otherwise.
    bool boolForKey(const QString& key) const;
    /// Numbers (a fraction is cut off), booleans as 0 or 1, and the leading number of a text.
    qint64 integerForKey(const QString& key) const;
    /// Numbers, booleans as 0 or 1, and the leading number of a text.
    double doubleForKey(const QString& key) const;
    /// Texts, and numbers and booleans in their textual form; a null text otherwise.
    QString stringForKey(const QString& key) const;
    /// Stored bytes, or an archived object's archive; null bytes otherwise.
    QByteArray dataForKey(const QString& key) const;
    QDateTime dateForKey(const QString& key) const;
    QJsonObject dictionaryForKey(const QString& key) const;
    QJsonArray arrayForKey(const QString& key) const;

    void setBool(bool value, const QString& key);
    void setInteger(qint64 value, const QString& key);
    void setDouble(double value, const QString& key);
    /// A null text removes the key.
    void setString(const QString& value, const QString& key);
    /// An invalid date removes the key.
    void setDate(const QDateTime& value, const QString& key);
    /// Null bytes remove the key.
    void setData(const QByteArray& value, const QString& key);
    void setDictionary(const QJsonObject& value, const QString& key);
    void setArray(const QJsonArray& value, const QString& key);
    /// Stores the object's archive (see KeyedArchiver) as readable JSON; `dataForKey` gives
    /// the archive back for KeyedUnarchiver.
    void setArchivedObject(const Coding& object, const QString& key);
    void removeObjectForKey(const QString& key);

    /// Writes every value to the file unless it already holds them; false when the file could
    /// not be written.
    bool synchronize();

private:
    void store(const QString& key, const QString& type, const QJsonValue& value);
    QJsonValue storedValue(const QString& key, const QString& type) const;
    QString storedType(const QString& key) const;
    void writeThrough();

    JsonFile m_file;
    QJsonObject m_entries;
    /// Whether the file lacks a change (its last write failed).
    bool m_unwritten = false;
};

} // namespace kit
