#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

class ORVDateAndTimeZone;

/// Dates as the library writes, reads and shows them. Patterns are in the platform's syntax
/// (see kit::DatePattern). Every "now" is the kit's clock. Wall-clock times are read and written
/// in `wallClockZone` of the zone given: a zone that is not given (an invalid `QTimeZone`) or is
/// no more than an offset ("UTC+01:00", as the service's answers carry) is the brand's named
/// zone (`ORVAppUtil::timeZoneForApp`) with its summer time. Days are calendar days in the zone
/// the date is shown in, so a change to or from daylight-saving time moves no day.
namespace NSDate_Helper {

/// The zone wall-clock times are read and written in for `timeZone`: the zone itself when it
/// is a named zone with its own rules ("Europe/Helsinki"), else the brand's. An offset fixes a
/// moment only: the same offset is an hour off on the other side of a change of the clocks.
QTimeZone wallClockZone(const QTimeZone& timeZone);

/// "yyyy-MM-dd HH:mm": trip times as the booking service takes them.
inline const QString LocalTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// Display texts, in the current language.

/// The date in the zone with the pattern the texts give for today ("clear_text_date_format_
/// today") or tomorrow ("..._tomorrow"); for other days, with the time of day
/// "..._this_year", or "..._future" for a date in an earlier year; without it "EEE d MMMM", or
/// "d MMMM yyyy" for an earlier year. The empty text without a date.
QString stringForDisplayFromDate(const QDateTime& date, const QTimeZone& timeZone, bool alwaysDisplayTime);
/// The same for the value's date and zone; absent without a value.
QString stringFromDateAndTimeZone(const std::optional<ORVDateAndTimeZone>& dateAndTimeZone,
                                  bool alwaysDisplayTime);
/// The time of day with the texts' "time_format_string".
QString timeStringFromDate(const QDateTime& date, const QTimeZone& timeZone);
/// The same for the value's date and zone; absent without a value.
QString timeStringFromDateAndTimeZone(const std::optional<ORVDateAndTimeZone>& dateAndTimeZone);

// Wire formats.

/// The moment of "yyyy-MM-dd'T'HH:mm:ss" followed by an offset ("+02:00", "+0200" or "Z");
/// invalid when the text is not one.
QDateTime dateFromIso8601string(const QString& text);
/// "UTC" followed by the text from its 20th character on (its offset) when the text is longer
/// than 24 characters; absent otherwise.
QString timeZoneStringFromString(const QString& text);
/// "yyyy-MM-dd HH:mm:ss".
QString timestampFormatString();
/// The moment a timestamp text names in the brand's zone; invalid when it is not one.
QDateTime dateFromString(const QString& text);
/// The moment `text` names read with `format` in the brand's zone; invalid when it does not match.
QDateTime dateFromString(const QString& text, const QString& format);
/// `date` written with `format` in the zone.
QString stringWithFormat(const QDateTime& date, const QString& format, const QTimeZone& timeZone);
/// The zone a text names ("UTC+02:00", "Europe/Helsinki"); "Europe/Stockholm" for an absent or
/// empty text.
QTimeZone timeZoneFromString(const QString& timeZoneString);
/// `date` written with `format` in the zone a text names (`timeZoneFromString`).
QString stringWithFormat(const QDateTime& date, const QString& format, const QString& timeZoneString);
/// "Wed, 01 May 2024 12:30:00 GMT": English names, in GMT.
QString rfc822String(const QDateTime& date);

// Days.

/// The start of the date's day in the zone.
QDateTime dateAtMidnight(const QDateTime& date, const QTimeZone& timeZone = QTimeZone());
/// Calendar days from the day of `from` to the day of `to`, both in the zone; negative for
/// an earlier day.
qint64 daysUntilDate(const QDateTime& from, const QDateTime& to, const QTimeZone& timeZone = QTimeZone());
/// `date` lies before now.
bool dateIsInThePast(const QDateTime& date);

} // namespace NSDate_Helper
