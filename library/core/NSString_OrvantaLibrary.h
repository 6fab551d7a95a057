#pragma once

#include <QByteArray>
#include <QChar>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <functional>

namespace kit {
class Bundle;
class PhoneNumberUtil;
} // namespace kit

/// Helpers on texts, JSON data, JSON objects and files that the whole library shares. They hold
/// no state. An absent text is a null `QString`; an absent JSON value is `QJsonValue::Undefined`.
namespace NSString_OrvantaLibrary {

// Texts

/// True for the absent and the empty text; a text of blanks is not empty.
bool isNullOrEmpty(const QString& text);
/// True when the whole text is an e-mail address.
bool isValidEmail(const QString& text);
/// True when the text is a whole mobile number in international form: "+", a calling code and a
/// mobile number of that code's country with as many digits as its mobile numbers have (blanks,
/// dashes and brackets may part them; a letter is never taken for a digit), which can be written
/// as E.164. The one check of a stored number and of one typed with its calling code; a number
/// typed without one is checked by `ORVAccountForms::isWritablePhoneNumber`.
bool isValidCellphoneNumber(const QString& text);
/// True when the text is a generated identifier: an upper-case UUID text.
bool isUUID(const QString& text);
/// The last of the blank- or tab-separated parts; " " (one blank) when there are fewer than two.
QString lastNameFromString(const QString& text);
/// Every blank- or tab-separated part but the last, joined with one blank; a single part as it
/// is; the empty text when there is none.
QString firstNameFromString(const QString& text);
/// The number in E.164 form: its digits read as the national number (so a leading zero goes),
/// the country code read as a number, written by `phoneUtil`, keeping only "+0123456789". Empty
/// when no such number can be written: no digits, more than 19 of them, no calling code, or no
/// phone-number library.
QString sanitizedPhoneNumberStringWithNumber(const QString& number, const QString& countryCode,
                                             const kit::PhoneNumberUtil& phoneUtil);

/// True when `receiver` contains `text` (exact, case-sensitive).
bool containsSubstring(const QString& receiver, const QString& text);
/// `receiver` up to and including its last character not in `set`; empty when all are in it.
QString stringByTrimmingTrailingCharactersInSet(const QString& receiver,
                                                const std::function<bool(QChar)>& set);
/// `receiver` without its trailing blanks and line breaks; leading ones stay.
QString stringByTrimmingTrailingWhitespaceAndNewlineCharacters(const QString& receiver);
/// True when `receiver`, lower-cased, is "sek", "nok" or "kr".
bool stringIsSekNokOrKr(const QString& receiver);
/// "kr" for sek, nok and kr; "€" for eur (any case); otherwise `receiver` unchanged.
QString prettifiedCurrencyString(const QString& receiver);
/// The street number, with its letter, typed at the end of the street part (before the first
/// ",") of an address text; absent when there is none.
QString streetNumberAndLetterFromString(const QString& receiver);
/// Only the letters of `receiver`.
QString stringWithoutNumbers(const QString& receiver);
/// `receiver` with every character other than 0-9 removed.
QString stripNonDigits(const QString& receiver);
/// A text that holds one placeholder ("%@", "%d", "%ld", "%1$@" ...) with `value` in place of
/// its first placeholder and "%%" as "%"; everything else stays as it is. Texts of the tables
/// and of the service are filled this way, never used as formats.
QString stringByFillingPlaceholder(const QString& format, const QString& value);
/// As `stringByFillingPlaceholder`, for a text with several placeholders: they take `values` in
/// order, a numbered one ("%2$@") the value of its number; a placeholder without a value stays as
/// it is.
QString stringByFillingPlaceholders(const QString& format, const QStringList& values);

// JSON data

/// The JSON document in `data` (an object or an array); undefined when it is not JSON.
QJsonValue jsonDictionary(const QByteArray& data);

// JSON objects

/// The resource `fileName`.`type` of `bundle` read as JSON; undefined when the bundle or the
/// resource is missing or not JSON.
QJsonValue dictionaryFromBundle(const kit::Bundle* bundle, const QString& fileName, const QString& type);
/// Writes `dictionary` as compact JSON to `path`, replacing the file atomically. False, with
/// nothing written, when it holds a value JSON cannot carry (a number that is not finite), and
/// false when the file could not be written.
bool saveDictionaryToDiskAtFilePath(const QJsonObject& dictionary, const QString& path);
/// Writes `data` to `path`, replacing any earlier file atomically; the real outcome.
bool saveJsonDataToDisk(const QByteArray& data, const QString& path);
/// Sets `value` for `key` unless the text is absent (an earlier entry then stays).
void setValue(QJsonObject& dictionary, const QString& value, const QString& key);
/// Sets `value` for `key` unless it is undefined (an earlier entry then stays); null is set.
void setValue(QJsonObject& dictionary, const QJsonValue& value, const QString& key);
/// Sets the number `value` for `key` unless it equals `ifNotEqualTo`.
void setValueWithInt(QJsonObject& dictionary, qint32 value, const QString& key, qint32 ifNotEqualTo);

// Files

/// The path of `fileName` in the documents folder.
QString filePathForFileWithName(const QString& fileName);
/// Removes the file at `path` when there is one; a failure is ignored.
void deleteFileAtPathIfExists(const QString& path);
/// The creation time of the file at `path` as an RFC 822 date in GMT, the value of an
/// "If-Modified-Since" header; absent when there is no such file.
QString notModifiedSinceDateRfc822StringForFilePath(const QString& path);

} // namespace NSString_OrvantaLibrary
