/*
 * Stateless text, JSON and file helpers: checks done by regular expressions and the phone-number
 * library, name and address splitting, placeholder filling, and reading and writing JSON files.
 * The text filters walk code points through keepOnly, and the name and address helpers split on
 * runs of blanks and tabs through blankSeparatedParts. Both placeholder fillers drive the single
 * scanner fillPlaceholders, each with its own rule for choosing a value. Saving a dictionary first
 * checks that every number in it is finite, then passes the compact bytes to saveJsonDataToDisk,
 * which writes through kit::PrivateFiles.
 */
#include "core/NSString_OrvantaLibrary.h"

#include "core/NSDate_Helper.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/PrivateFiles.h"
#include "kit/services/phone/PhoneNumberUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtDebug>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace NSString_OrvantaLibrary {

namespace {

// A null text never matches, even where the pattern would accept the empty string; an empty
// non-null text is still tried.
bool matches(const QRegularExpression& pattern, const QString& text) {
    return !text.isNull() && pattern.match(text).hasMatch();
}

QStringList blankSeparatedParts(const QString& text) {
    // Runs of blanks or tabs act as one separator, and SkipEmptyParts drops the pieces made by
    // leading or trailing blanks, so "  Anna  Berg " gives ["Anna", "Berg"]; line breaks stay
    // inside parts.
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

QString keepOnly(const QString& text, const std::function<bool(char32_t)>& keep) {
    QString kept;
    // Works on code points, not UTF-16 units, so a character outside the basic plane is tested and
    // kept as one value.
    for (const char32_t codePoint : text.toUcs4()) {
        if (keep(codePoint)) {
            kept.append(QString::fromUcs4(&codePoint, 1));
        }
    }
    return kept;
}

bool isDigit(char32_t codePoint) {
    return codePoint >= U'0' && codePoint <= U'9';
}

/// A whole number in decimal digits; 0 when the text is none or does not fit.
quint64 wholeNumber(const QString& text) {
    bool ok = false;
    // Surrounding whitespace is trimmed; a text that is not a whole number, or does not fit in 64
    // unsigned bits, fails the conversion and gives 0, e.g. "46" gives 46 and "4a" gives 0.
    const quint64 number = text.trimmed().toULongLong(&ok);
    return ok ? number : 0;
}

// Recurses through objects and arrays; one NaN or infinite number at any depth makes the result
// false, while texts, booleans and null count as fine.
bool holdsOnlyFiniteNumbers(const QJsonValue& value) {
    if (value.isDouble()) {
        return std::isfinite(value.toDouble());
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        return std::all_of(object.begin(), object.end(),
                           [](const QJsonValue& member) { return holdsOnlyFiniteNumbers(member); });
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::all_of(array.begin(), array.end(),
                           [](const QJsonValue& element) { return holdsOnlyFiniteNumbers(element); });
    }
    return true;
}

} // namespace

bool isNullOrEmpty(const QString& text) {
    // QString::isEmpty is true for both the null and the empty text, so one test covers both.
    return text.isEmpty();
}

bool isValidEmail(const QString& text) {
    static const QString localCharacters = QStringLiteral("A-Za-z0-9!#$%&'*+/=?^_`{|}~-");
    static const QString label = QStringLiteral("[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?");
    static const QRegularExpression email(QRegularExpression::anchoredPattern(
        QStringLiteral("[%1]+(?:\\.[%1]+)*@(?:%2\\.)+%2").arg(localCharacters, label)));
    return matches(email, text);
}

bool isValidCellphoneNumber(const QString& text) {
    const kit::PhoneNumberUtil phoneUtil;
    QString national;
    // A calling code of 0 is taken as none; the rest of the number is written into `national` for
    // the checks that follow.
    const int countryCode = phoneUtil.extractCountryCode(text, &national);
    return countryCode != 0 && phoneUtil.isWholeMobileNumber(countryCode, national) &&
           !phoneUtil.formatE164(countryCode, national).isEmpty();
}

bool isUUID(const QString& text) {
    // Only upper-case hex digits in the 8-4-4-4-12 grouping pass, so a lower-case UUID text is
    // rejected.
    static const QRegularExpression uuid(
        QStringLiteral("\\A[A-F0-9]{8}-[A-F0-9]{4}-[A-F0-9]{4}-[A-F0-9]{4}-[A-F0-9]{12}\\Z"));
    return matches(uuid, text);
}

QString lastNameFromString(const QString& text) {
    const QStringList parts = blankSeparatedParts(text);
    // "Anna Maria Berg" gives "Berg"; a single part or an empty text gives one blank, not the
    // empty text.
    return parts.size() < 2 ? QStringLiteral(" ") : parts.last();
}

QString firstNameFromString(const QString& text) {
    QStringList parts = blankSeparatedParts(text);
    if (parts.size() > 1) {
        parts.removeLast();
    }
    return parts.join(u' ');
}

QString sanitizedPhoneNumberStringWithNumber(const QString& number, const QString& countryCode,
                                             const kit::PhoneNumberUtil& phoneUtil) {
    // The country code is capped at the int maximum before the cast, so an oversized code cannot
    // wrap to a negative value, and an unreadable code becomes 0. For example, "070-123 45 67"
    // with "46" passes 46 and "0701234567".
    const QString formatted = phoneUtil.formatE164(
        static_cast<int>(std::min<quint64>(wholeNumber(countryCode), std::numeric_limits<int>::max())),
        stripNonDigits(number));
    return keepOnly(formatted, [](char32_t codePoint) { return codePoint == U'+' || isDigit(codePoint); });
}

bool containsSubstring(const QString& receiver, const QString& text) {
    return receiver.contains(text, Qt::CaseSensitive);
}

QString stringByTrimmingTrailingCharactersInSet(const QString& receiver,
                                                const std::function<bool(QChar)>& set) {
    // Walks back from the end while the predicate holds, so `end` becomes the length of the kept
    // prefix; "ab  " with a space test stops at 2 and gives "ab".
    qsizetype end = receiver.size();
    while (end > 0 && set(receiver.at(end - 1))) {
        --end;
    }
    return receiver.left(end);
}

QString stringByTrimmingTrailingWhitespaceAndNewlineCharacters(const QString& receiver) {
    return stringByTrimmingTrailingCharactersInSet(receiver,
                                                   [](QChar character) { return character.isSpace(); });
}

bool stringIsSekNokOrKr(const QString& receiver) {
    const QString lower = receiver.toLower();
    return lower == u"sek" || lower == u"nok" || lower == u"kr";
}

QString prettifiedCurrencyString(const QString& receiver) {
    if (stringIsSekNokOrKr(receiver)) {
        return QStringLiteral("kr");
    }
    if (receiver.toLower() == u"eur") {
        return QStringLiteral("€");
    }
    return receiver;
}

QString streetNumberAndLetterFromString(const QString& receiver) {
    static const QRegularExpression streetNumber(
        QStringLiteral("^([0-9]*\\)?)?[0-9_\\- \\(\\)]([a-zA-Z]{1})?$"));
    // section(',', 0, 0) gives the text before the first comma, or the whole text when there is
    // none: "Storgatan 12B, Lund" gives "Storgatan 12B".
    const QString streetPart = receiver.section(u',', 0, 0);
    if (streetPart.isEmpty()) {
        return {};
    }
    const QStringList parts = blankSeparatedParts(streetPart);
    if (parts.isEmpty()) {
        return {};
    }
    const QString last = parts.last();
    // The last part is returned whole only when all of it matches the pattern; otherwise the
    // result is a null text, as on the earlier exits.
    return matches(streetNumber, last) ? last : QString();
}

QString stringWithoutNumbers(const QString& receiver) {
    // The letter test is done on code points, so letters of any script are kept and digits, blanks
    // and punctuation are all dropped: "Gata 12B" gives "GataB".
    return keepOnly(receiver, [](char32_t codePoint) { return QChar::isLetter(codePoint); });
}

QString stripNonDigits(const QString& receiver) {
    return keepOnly(receiver, isDigit);
}

namespace {

/// Copies `format`, writing "%%" as "%" and putting in place of the placeholder at `index`
/// (counted from 0) the text `valueFor` gives for its index and its written position (0 when it
/// has none); a placeholder without a value, and every other "%", stays as it is.
QString fillPlaceholders(const QString& format,
                         const std::function<std::optional<QString>(int index, int position)>& valueFor) {
    // An optional position "n$" of one to nine digits with no leading zero (so toInt cannot
    // overflow), an optional length modifier and one conversion letter; "%1$@" captures 1, and
    // "%ld" captures nothing.
    static const QRegularExpression placeholder(
        QStringLiteral("%(?:([1-9]\\d{0,8})\\$)?(?:ll|l|z|h|q)?[@dDiuUs]"));
    QString filled;
    // Counts every matched placeholder, whether or not it gets a value, so the n-th placeholder
    // always has index n-1.
    int placeholderIndex = 0;
    qsizetype index = 0;
    while (index < format.size()) {
        if (format.at(index) != u'%') {
            filled += format.at(index++);
            continue;
        }
        if (index + 1 < format.size() && format.at(index + 1) == u'%') {
            filled += u'%';
            index += 2;
            continue;
        }
        // AnchorAtOffsetMatchOption makes the pattern match only at this "%", with no search
        // further on.
        const QRegularExpressionMatch match = placeholder.match(
            format, index, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (match.hasMatch()) {
            const int position = match.captured(1).isEmpty() ? 0 : match.captured(1).toInt();
            if (const std::optional<QString> value = valueFor(placeholderIndex++, position)) {
                filled += *value;
                index += match.capturedLength();
                continue;
            }
        }
        // With no match or no value, only the "%" is copied and scanning goes on at the next
        // character, so the rest of the placeholder is copied as ordinary text.
        filled += format.at(index++);
    }
    return filled;
}

} // namespace

QString stringByFillingPlaceholder(const QString& format, const QString& value) {
    return fillPlaceholders(format, [&value](int index, int) {
        // Only the first placeholder found is filled: "%@ of %@" with "3" gives "3 of %@".
        return index == 0 ? std::optional<QString>(value) : std::nullopt;
    });
}

QString stringByFillingPlaceholders(const QString& format, const QStringList& values) {
    return fillPlaceholders(format, [&values](int index, int position) -> std::optional<QString> {
        // A numbered placeholder takes its value by its 1-based number, and an unnumbered one by
        // its index: "%2$@ %1$@" with ["a", "b"] gives "b a", and "%@ %@ %@" with two values
        // leaves the third as it is.
        const int chosen = position > 0 ? position - 1 : index;
        return chosen < values.size() ? std::optional<QString>(values.at(chosen)) : std::nullopt;
    });
}

QJsonValue jsonDictionary(const QByteArray& data) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        return QJsonValue(QJsonValue::Undefined);
    }
    // A document that is not an array falls to document.object(), which Qt gives as an empty
    // object when the document holds none.
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

QJsonValue dictionaryFromBundle(const kit::Bundle* bundle, const QString& fileName, const QString& type) {
    if (bundle == nullptr || bundle->pathForResource(fileName, type).isEmpty()) {
        return QJsonValue(QJsonValue::Undefined);
    }
    return jsonDictionary(bundle->dataForResource(fileName, type));
}

bool saveDictionaryToDiskAtFilePath(const QJsonObject& dictionary, const QString& path) {
    // The check runs before serialising, so if any number is not finite the whole dictionary is
    // refused and the file on disk is left as it was.
    if (!holdsOnlyFiniteNumbers(dictionary)) {
        return false;
    }
    return saveJsonDataToDisk(QJsonDocument(dictionary).toJson(QJsonDocument::Compact), path);
}

bool saveJsonDataToDisk(const QByteArray& data, const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    if (kit::PrivateFiles::write(path, data)) {
        return true;
    }
    qWarning().noquote() << QFileInfo(path).fileName()
                         << "cannot be written; this download is dropped and asked for again at the next "
                            "activation";
    return false;
}

void setValue(QJsonObject& dictionary, const QString& value, const QString& key) {
    // Only the null text counts as absent; an empty non-null text is still stored.
    if (!value.isNull()) {
        dictionary.insert(key, value);
    }
}

void setValue(QJsonObject& dictionary, const QJsonValue& value, const QString& key) {
    if (!value.isUndefined()) {
        dictionary.insert(key, value);
    }
}

void setValueWithInt(QJsonObject& dictionary, qint32 value, const QString& key, qint32 ifNotEqualTo) {
    // With ifNotEqualTo 0, a value of 0 leaves the key out (an earlier entry stays), while 5 is
    // stored.
    if (value != ifNotEqualTo) {
        dictionary.insert(key, value);
    }
}

QString filePathForFileWithName(const QString& fileName) {
    return kit::Paths::inDocuments(fileName);
}

void deleteFileAtPathIfExists(const QString& path) {
    // isFile is false for a folder, so a folder at `path` is never removed.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QFile::remove(path);
    }
}

QString notModifiedSinceDateRfc822StringForFilePath(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        return {};
    }
    // Where the file system keeps no creation time, the last change stands in for it: stored
    // copies are replaced whole, so both are the time the copy was written.
    const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    // When neither time is valid, the result is a null text, the same as when there is no file.
    return created.isValid() ? NSDate_Helper::rfc822String(created) : QString();
}

} // namespace NSString_OrvantaLibrary
