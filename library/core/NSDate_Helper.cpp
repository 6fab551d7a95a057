/*
 * Formats and parses dates for display and for the wire. Every wall-clock conversion goes through
 * `wallClockZone`, which replaces a missing or offset-only zone with the application's named zone.
 * Display texts take their patterns from the localized texts and the current locale. ISO 8601
 * parsing tries a hand-written reader of the common fixed-width forms first, then a regular
 * expression for the rest.
 */
#include "core/NSDate_Helper.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVDateAndTimeZone.h"
#include "core/ORVLocalization.h"
#include "core/ORVTexts.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/TimeZones.h"

#include <QLocale>
#include <QRegularExpression>
#include <cstdlib>

namespace NSDate_Helper {

QTimeZone wallClockZone(const QTimeZone& timeZone) {
    // A zone without transitions is one offset for ever: "UTC", "UTC+01:00".
    return timeZone.isValid() && timeZone.hasTransitions() ? timeZone : ORVAppUtil::timeZoneForApp();
}

namespace {

QLocale currentLanguage() {
    // Display texts follow the language the localization has selected, which need not be the
    // system locale.
    return QLocale(ORVLocalization::sharedLocalization().currentLocale());
}

using ORVTexts::text;

/// The offset of an ISO 8601 text in seconds; nothing when it is not one.
std::optional<int> offsetSeconds(const QString& offset) {
    if (offset == u"Z") {
        return 0;
    }
    const int sign = offset.startsWith(u'-') ? -1 : 1;
    // Example: "+0530" leaves the digits "0530", giving 5 hours and 30 minutes, or 19800 seconds.
    // The regular expression has already ensured the sign and the digit count.
    const QString digits = QString(offset.mid(1)).remove(u':');
    const int hours = digits.left(2).toInt();
    const int minutes = digits.mid(2).toInt();
    if (hours > 23 || minutes > 59) {
        return std::nullopt;
    }
    return sign * (hours * 3600 + minutes * 60);
}

} // namespace

QString stringForDisplayFromDate(const QDateTime& date, const QTimeZone& timeZone, bool alwaysDisplayTime) {
    if (!date.isValid()) {
        return QLatin1String("");
    }
    const QTimeZone zone = wallClockZone(timeZone);
    // "Today" is judged by the kit's clock, in the same zone as the date itself.
    const QDate today = kit::Clock::now().toTimeZone(zone).date();
    const QDate day = date.toTimeZone(zone).date();
    QString pattern;
    if (day == today) {
        pattern = text("clear_text_date_format_today");
    } else if (today.daysTo(day) == 1) {
        pattern = text("clear_text_date_format_tomorrow");
    } else {
        const bool earlierYear = day.year() < today.year();
        if (alwaysDisplayTime) {
            pattern =
                text(earlierYear ? "clear_text_date_format_future" : "clear_text_date_format_this_year");
        } else {
            pattern = earlierYear ? QStringLiteral("d MMMM yyyy") : QStringLiteral("EEE d MMMM");
        }
    }
    return kit::DateFormatter(pattern, zone, currentLanguage()).stringFromDate(date);
}

QString stringFromDateAndTimeZone(const std::optional<ORVDateAndTimeZone>& dateAndTimeZone,
                                  bool alwaysDisplayTime) {
    if (!dateAndTimeZone) {
        return {};
    }
    return stringForDisplayFromDate(dateAndTimeZone->date(), dateAndTimeZone->timeZone(), alwaysDisplayTime);
}

QString timeStringFromDate(const QDateTime& date, const QTimeZone& timeZone) {
    return kit::DateFormatter(text("time_format_string"), wallClockZone(timeZone), currentLanguage())
        .stringFromDate(date);
}

QString timeStringFromDateAndTimeZone(const std::optional<ORVDateAndTimeZone>& dateAndTimeZone) {
    if (!dateAndTimeZone) {
        return {};
    }
    return timeStringFromDate(dateAndTimeZone->date(), dateAndTimeZone->timeZone());
}

namespace {

/// The value of `count` ASCII digits at `at`; -1 when one of them is not one.
int asciiDigits(const QString& text, qsizetype at, int count) {
    int value = 0;
    // The caller guarantees the length, so every index read here exists.
    for (qsizetype index = at; index < at + count; ++index) {
        const char16_t c = text[index].unicode();
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

/// The common form, "yyyy-MM-ddTHH:mm:ss" with "Z", "+HH:MM" or "+HHMM", in ASCII, read without
/// building a pattern match or a zone; nothing for any other text (the full reading decides).
std::optional<QDateTime> commonIso8601Date(const QString& text) {
    const qsizetype length = text.size();
    // The three lengths are 20 for "...Z", 24 for "+HHMM" and 25 for "+HH:MM". Any other text is
    // left to the full reading.
    if ((length != 20 && length != 24 && length != 25) || text[4] != u'-' || text[7] != u'-' ||
        text[10] != u'T' || text[13] != u':' || text[16] != u':') {
        return std::nullopt;
    }
    const int year = asciiDigits(text, 0, 4);
    const int month = asciiDigits(text, 5, 2);
    const int day = asciiDigits(text, 8, 2);
    const int hour = asciiDigits(text, 11, 2);
    const int minute = asciiDigits(text, 14, 2);
    const int second = asciiDigits(text, 17, 2);
    int offset = 0;
    if (length == 20) {
        if (text[19] != u'Z') {
            return std::nullopt;
        }
    } else {
        const char16_t sign = text[19].unicode();
        // The minutes of the offset start at index 23 after a colon, or at 22 without one.
        const qsizetype minutesAt = length == 25 ? 23 : 22;
        if ((sign != u'+' && sign != u'-') || (length == 25 && text[22] != u':')) {
            return std::nullopt;
        }
        const int offsetHours = asciiDigits(text, 20, 2);
        const int offsetMinutes = asciiDigits(text, minutesAt, 2);
        if (offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59) {
            return std::nullopt;
        }
        offset = (sign == u'-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
    }
    const QDate date(year, month, day);
    // Out of range parts, and offsets beyond what a zone may have, are the full reading's to judge.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || !date.isValid() || std::abs(offset) > 14 * 3600) {
        return std::nullopt;
    }
    // The offset is subtracted to reach UTC. A text ending "12:30:00+02:00" gives 10:30 UTC.
    return QDateTime(date, QTime(hour, minute, second), Qt::UTC).addSecs(-offset);
}

} // namespace

QDateTime dateFromIso8601string(const QString& text) {
    if (const std::optional<QDateTime> common = commonIso8601Date(text)) {
        return *common;
    }
    // The fallback is reached only when the fast reader declines. Compiling the static pattern
    // once avoids rebuilding it on each call.
    static const QRegularExpression iso8601(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})T(\\d{2}:\\d{2}:\\d{2})(Z|[+-]\\d{2}:?\\d{2})$"));
    const QRegularExpressionMatch match = iso8601.match(text);
    if (!match.hasMatch()) {
        return {};
    }
    const QDate day = QDate::fromString(match.captured(1), Qt::ISODate);
    const QTime time = QTime::fromString(match.captured(2), Qt::ISODate);
    const std::optional<int> offset = offsetSeconds(match.captured(3));
    if (!day.isValid() || !time.isValid() || !offset) {
        return {};
    }
    return QDateTime(day, time, QTimeZone(*offset)).toUTC();
}

QString timeZoneStringFromString(const QString& text) {
    // Only the 25-character "+HH:MM" form is longer than 24 characters. Example: a text ending
    // "+02:00" gives "UTC+02:00", while "+0200" or "Z" give nothing.
    if (text.size() <= 24) {
        return {};
    }
    return QStringLiteral("UTC") + text.mid(19);
}

QString timestampFormatString() {
    return QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QDateTime dateFromString(const QString& text) {
    return dateFromString(text, timestampFormatString());
}

QDateTime dateFromString(const QString& text, const QString& format) {
    // Here the application's zone is used directly, not `wallClockZone`.
    return kit::DateFormatter(format, ORVAppUtil::timeZoneForApp()).dateFromString(text);
}

QString stringWithFormat(const QDateTime& date, const QString& format, const QTimeZone& timeZone) {
    return kit::DateFormatter(format, wallClockZone(timeZone)).stringFromDate(date);
}

QTimeZone timeZoneFromString(const QString& timeZoneString) {
    // A null or empty text selects a fixed named zone; any other text is looked up as an
    // abbreviation.
    return NSString_OrvantaLibrary::isNullOrEmpty(timeZoneString)
               ? QTimeZone(QByteArrayLiteral("Europe/Stockholm"))
               : kit::TimeZones::timeZoneWithAbbreviation(timeZoneString);
}

QString stringWithFormat(const QDateTime& date, const QString& format, const QString& timeZoneString) {
    return stringWithFormat(date, format, timeZoneFromString(timeZoneString));
}

QString rfc822String(const QDateTime& date) {
    // The fixed English locale keeps day and month names out of the user's language.
    return kit::DateFormatter(QStringLiteral("EEE',' dd MMM yyyy HH':'mm':'ss 'GMT'"), QTimeZone::utc(),
                              QLocale(QLocale::English, QLocale::UnitedStates))
        .stringFromDate(date);
}

QDateTime dateAtMidnight(const QDateTime& date, const QTimeZone& timeZone) {
    const QTimeZone zone = wallClockZone(timeZone);
    // `startOfDay` returns the first valid time of the day, which also covers a day whose midnight
    // is skipped by a clock change.
    return date.toTimeZone(zone).date().startOfDay(zone);
}

qint64 daysUntilDate(const QDateTime& from, const QDateTime& to, const QTimeZone& timeZone) {
    const QTimeZone zone = wallClockZone(timeZone);
    // Example: from 23:00 to 01:00 the next day gives 1, though only two hours pass.
    return from.toTimeZone(zone).date().daysTo(to.toTimeZone(zone).date());
}

bool dateIsInThePast(const QDateTime& date) {
    return date < kit::Clock::now();
}

} // namespace NSDate_Helper
