#include "core/NSDate_Helper.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVDateAndTimeZone.h"
#include "core/ORVLocalization.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/TimeZones.h"

#include <QLocale>
#include <QRegularExpression>

namespace NSDate_Helper {

namespace {

QTimeZone zoneOrBrands(const QTimeZone& timeZone) {
    return timeZone.isValid() ? timeZone : ORVAppUtil::timeZoneForApp();
}

QLocale currentLanguage() {
    return QLocale(ORVLocalization::sharedLocalization().currentLocale());
}

QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

/// The offset of an ISO 8601 text in seconds; nothing when it is not one.
std::optional<int> offsetSeconds(const QString& offset) {
    if (offset == u"Z") {
        return 0;
    }
    const int sign = offset.startsWith(u'-') ? -1 : 1;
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
    const QTimeZone zone = zoneOrBrands(timeZone);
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
    return kit::DateFormatter(text("time_format_string"), zoneOrBrands(timeZone), currentLanguage())
        .stringFromDate(date);
}

QString timeStringFromDateAndTimeZone(const std::optional<ORVDateAndTimeZone>& dateAndTimeZone) {
    if (!dateAndTimeZone) {
        return {};
    }
    return timeStringFromDate(dateAndTimeZone->date(), dateAndTimeZone->timeZone());
}

QDateTime dateFromIso8601string(const QString& text) {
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
    return kit::DateFormatter(format, ORVAppUtil::timeZoneForApp()).dateFromString(text);
}

QString stringWithFormat(const QDateTime& date, const QString& format, const QTimeZone& timeZone) {
    return kit::DateFormatter(format, zoneOrBrands(timeZone)).stringFromDate(date);
}

QString stringWithFormat(const QDateTime& date, const QString& format, const QString& timeZoneString) {
    const QTimeZone zone = NSString_OrvantaLibrary::isNullOrEmpty(timeZoneString)
                               ? QTimeZone(QByteArrayLiteral("Europe/Stockholm"))
                               : kit::TimeZones::timeZoneWithAbbreviation(timeZoneString);
    return stringWithFormat(date, format, zone);
}

QString rfc822String(const QDateTime& date) {
    return kit::DateFormatter(QStringLiteral("EEE',' dd MMM yyyy HH':'mm':'ss 'GMT'"), QTimeZone::utc(),
                              QLocale(QLocale::English, QLocale::UnitedStates))
        .stringFromDate(date);
}

QDateTime dateAtMidnight(const QDateTime& date, const QTimeZone& timeZone) {
    const QTimeZone zone = zoneOrBrands(timeZone);
    return date.toTimeZone(zone).date().startOfDay(zone);
}

qint64 daysUntilDate(const QDateTime& from, const QDateTime& to, const QTimeZone& timeZone) {
    const QTimeZone zone = zoneOrBrands(timeZone);
    return from.toTimeZone(zone).date().daysTo(to.toTimeZone(zone).date());
}

bool dateIsInThePast(const QDateTime& date) {
    return date < kit::Clock::now();
}

} // namespace NSDate_Helper
