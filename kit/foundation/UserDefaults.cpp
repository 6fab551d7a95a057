/*
 * Keeps typed settings as a JSON object of {type, value} entries mirrored to a file, loaded once
 * in the constructor and written whole after each change. The bool, integer, double and string
 * getters go through objectForKey, which turns an entry into a QVariant by its type tag, and then
 * coerce that variant. Date, data, dictionary and array getters accept only an entry of their own
 * type. A failed write leaves m_unwritten set so that the next write or synchronize tries again.
 */
#include "kit/foundation/UserDefaults.h"

#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/SharedRegistry.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace kit {

namespace {

// The file holds one entry per key: {"type": <one of these>, "value": <the value>}.
const QString kTypeKey = QStringLiteral("type");
const QString kValueKey = QStringLiteral("value");
const QString kBool = QStringLiteral("bool");
const QString kInteger = QStringLiteral("integer");
const QString kDouble = QStringLiteral("double"); // a number, or "nan", "inf", "-inf"
const QString kString = QStringLiteral("string");
const QString kDate = QStringLiteral("date"); // ISO 8601 in UTC, with milliseconds
const QString kData = QStringLiteral("data"); // base64
const QString kDictionary = QStringLiteral("dictionary");
const QString kArray = QStringLiteral("array");
const QString kArchive = QStringLiteral("archive"); // an archived object's JSON

const QString kNaN = QStringLiteral("nan");
const QString kInfinity = QStringLiteral("inf");
const QString kNegativeInfinity = QStringLiteral("-inf");

/// Doubles at least this large do not fit a qint64.
constexpr double kIntegerLimit = 9.2e18;

// JSON has no NaN or infinity, so these become the text markers, e.g. negative infinity is stored
// as "-inf"; every finite double stays a number.
QJsonValue doubleJson(double value) {
    if (std::isnan(value)) {
        return kNaN;
    }
    if (std::isinf(value)) {
        return value > 0 ? kInfinity : kNegativeInfinity;
    }
    return value;
}

// Accepts a JSON number or exactly one of the three markers; anything else yields none, which
// makes the entry invalid on load.
std::optional<double> doubleFrom(const QJsonValue& value) {
    if (value.isDouble()) {
        return value.toDouble();
    }
    const QString text = value.toString();
    if (text == kNaN) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == kInfinity || text == kNegativeInfinity) {
        return text == kInfinity ? std::numeric_limits<double>::infinity()
                                 : -std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

// Unparseable text gives an invalid date; a valid one is converted to UTC whatever offset it was
// written with.
QDateTime dateFrom(const QJsonValue& value) {
    const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return date.isValid() ? date.toTimeZone(QTimeZone::utc()) : QDateTime();
}

std::optional<QByteArray> dataFrom(const QJsonValue& value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    // Malformed base64 fails as a whole instead of decoding partly, so a corrupt data entry is
    // rejected.
    const auto decoded =
        QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? std::optional<QByteArray>(*decoded) : std::nullopt;
}

// Stored integers come back as JSON doubles, so 3.0 counts as whole and 3.5 does not.
bool isWholeNumber(const QJsonValue& value) {
    return value.isDouble() && std::trunc(value.toDouble()) == value.toDouble();
}

/// Whether an entry read from the file is one this store writes.
bool isValidEntry(const QJsonValue& entry) {
    // A non-object entry reads as an empty object; its empty type matches no tag and the entry is
    // rejected.
    const QString type = entry.toObject().value(kTypeKey).toString();
    const QJsonValue value = entry.toObject().value(kValueKey);
    if (type == kBool) {
        return value.isBool();
    }
    if (type == kInteger) {
        return isWholeNumber(value);
    }
    if (type == kDouble) {
        return doubleFrom(value).has_value();
    }
    if (type == kString) {
        return value.isString();
    }
    if (type == kDate) {
        return dateFrom(value).isValid();
    }
    if (type == kData) {
        return dataFrom(value).has_value();
    }
    if (type == kDictionary || type == kArchive) {
        return value.isObject();
    }
    if (type == kArray) {
        return value.isArray();
    }
    return false;
}

bool boolFromText(const QString& text) {
    // The leading character decides, after blanks, a sign and zeros; the rest is ignored.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(?:[YyTt]|[+-]?0*[1-9])"));
    // "  yes" and "-007" are true; "0" and "no" are false.
    return pattern.match(text).hasMatch();
}

// Reads the leading signed digits and ignores the rest: " 42abc" gives 42, "abc" gives 0, and
// digits beyond the qint64 range also give 0.
qint64 integerFromText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// Takes a leading decimal with an optional exponent: "1.5e3x" gives 1500 and ".5" gives 0.5.
double doubleFromText(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

qint64 integerFromDouble(double value) {
    // NaN, infinities and magnitudes at or past the limit give 0 instead of an out-of-range cast;
    // 2.9 truncates to 2.
    return std::isfinite(value) && std::abs(value) < kIntegerLimit ? static_cast<qint64>(value) : 0;
}

// Gives the standard instance its own type, so the shared registry creates and owns it on first
// use.
struct StandardUserDefaults {
    UserDefaults defaults{Paths::inDataRoot(QStringLiteral("defaults.json"))};
};

} // namespace

UserDefaults& UserDefaults::standardUserDefaults() {
    return shared<StandardUserDefaults>().defaults;
}

// An unreadable file, or a single entry with an unknown type or an ill-formed value, discards the
// whole file: the store starts empty and the file is replaced by an empty object.
UserDefaults::UserDefaults(const QString& filePath) : m_file(filePath) {
    const std::optional<QJsonObject> entries = m_file.read();
    const bool valid = entries && std::all_of(entries->begin(), entries->end(), isValidEntry);
    if (valid) {
        m_entries = *entries;
    } else {
        m_file.replaceUnusable(QJsonObject(),
                               QStringLiteral("settings and the stored account are kept for this "
                                              "session only"));
    }
}

QString UserDefaults::storedType(const QString& key) const {
    return m_entries.value(key).toObject().value(kTypeKey).toString();
}

// Gives undefined JSON unless the entry has exactly this type, so dateForKey on a string entry
// returns an invalid date.
QJsonValue UserDefaults::storedValue(const QString& key, const QString& type) const {
    return storedType(key) == type ? m_entries.value(key).toObject().value(kValueKey) : QJsonValue();
}

// Integers come back as qint64, data and archives as bytes, and dictionaries and arrays as JSON; a
// missing or unknown entry gives an invalid QVariant.
QVariant UserDefaults::objectForKey(const QString& key) const {
    const QString type = storedType(key);
    const QJsonValue value = m_entries.value(key).toObject().value(kValueKey);
    if (type == kBool) {
        return value.toBool();
    }
    if (type == kInteger) {
        return value.toInteger();
    }
    if (type == kDouble) {
        return doubleFrom(value).value_or(0);
    }
    if (type == kString) {
        return value.toString();
    }
    if (type == kDate) {
        return dateFrom(value);
    }
    if (type == kData || type == kArchive) {
        return dataForKey(key);
    }
    if (type == kDictionary) {
        return value.toObject();
    }
    if (type == kArray) {
        return value.toArray();
    }
    return {};
}

bool UserDefaults::contains(const QString& key) const {
    return m_entries.contains(key);
}

// Numbers are true when non-zero and text follows boolFromText, so a stored "Yes" reads true;
// dates, data and collections read false.
bool UserDefaults::boolForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double:
        return value.toDouble() != 0;
    case QMetaType::QString:
        return boolFromText(value.toString());
    default:
        return false;
    }
}

// A bool gives 0 or 1, a double is truncated toward zero and text is parsed from its start; a
// stored 7.9 reads as 7.
qint64 UserDefaults::integerForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return integerFromDouble(value.toDouble());
    case QMetaType::QString:
        return integerFromText(value.toString());
    default:
        return 0;
    }
}

double UserDefaults::doubleForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return doubleFromText(value.toString());
    default:
        return 0;
    }
}

QString UserDefaults::stringForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Bools print as "1" or "0", and doubles in their shortest round-trip form, so 0.1 reads
        // as "0.1".
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QString:
        return value.toString();
    default:
        return {};
    }
}

QByteArray UserDefaults::dataForKey(const QString& key) const {
    // An archive comes back as its compact JSON bytes and a data entry as its decoded bytes; any
    // other entry gives an empty array.
    if (storedType(key) == kArchive) {
        return QJsonDocument(storedValue(key, kArchive).toObject()).toJson(QJsonDocument::Compact);
    }
    return dataFrom(storedValue(key, kData)).value_or(QByteArray());
}

QDateTime UserDefaults::dateForKey(const QString& key) const {
    return dateFrom(storedValue(key, kDate));
}

QJsonObject UserDefaults::dictionaryForKey(const QString& key) const {
    return storedValue(key, kDictionary).toObject();
}

QJsonArray UserDefaults::arrayForKey(const QString& key) const {
    return storedValue(key, kArray).toArray();
}

void UserDefaults::setBool(bool value, const QString& key) {
    store(key, kBool, value);
}

void UserDefaults::setInteger(qint64 value, const QString& key) {
    store(key, kInteger, value);
}

void UserDefaults::setDouble(double value, const QString& key) {
    store(key, kDouble, doubleJson(value));
}

void UserDefaults::setString(const QString& value, const QString& key) {
    // A null string removes the key, while an empty non-null string is stored.
    if (value.isNull()) {
        removeObjectForKey(key);
        return;
    }
    store(key, kString, value);
}

void UserDefaults::setDate(const QDateTime& value, const QString& key) {
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    // Written in UTC with milliseconds, the form dateFrom reads back.
    store(key, kDate, value.toTimeZone(QTimeZone::utc()).toString(Qt::ISODateWithMs));
}

void UserDefaults::setData(const QByteArray& value, const QString& key) {
    if (value.isNull()) {
        removeObjectForKey(key);
        return;
    }
    store(key, kData, QString::fromLatin1(value.toBase64()));
}

void UserDefaults::setDictionary(const QJsonObject& value, const QString& key) {
    store(key, kDictionary, value);
}

void UserDefaults::setArray(const QJsonArray& value, const QString& key) {
    store(key, kArray, value);
}

void UserDefaults::setArchivedObject(const Coding& object, const QString& key) {
    store(key, kArchive, KeyedArchiver::archivedJsonWithRootObject(object));
}

void UserDefaults::removeObjectForKey(const QString& key) {
    // An absent key causes no write.
    if (m_entries.contains(key)) {
        m_entries.remove(key);
        writeThrough();
    }
}

bool UserDefaults::synchronize() {
    // A successful last write and an existing file need nothing more; a deleted file or a failed
    // earlier write makes it write every entry again and report whether that worked.
    if (!m_unwritten && QFileInfo::exists(m_file.path())) {
        return true;
    }
    writeThrough();
    return !m_unwritten;
}

void UserDefaults::store(const QString& key, const QString& type, const QJsonValue& value) {
    const QJsonObject entry{{kTypeKey, type}, {kValueKey, value}};
    // The skip applies only while the file is current; with a failed write pending, even an
    // unchanged entry writes again.
    if (!m_unwritten && m_entries.value(key) == entry) {
        return; // the file already holds it
    }
    m_entries.insert(key, entry);
    writeThrough();
}

void UserDefaults::writeThrough() {
    // A failed write keeps the change in memory; the next write (or synchronize) carries it.
    m_unwritten = !m_file.write(m_entries);
}

} // namespace kit
