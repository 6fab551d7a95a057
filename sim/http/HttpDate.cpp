/*
 * Writes and reads the date format of HTTP headers. `format` renders a time in UTC with fixed
 * English names and a literal GMT suffix. `parse` drops any weekday before a comma and splits the
 * rest into day, month, year, time and zone, each checked by its own helper. It then turns them
 * into a UTC instant. Each helper answers nothing on bad input, so one bad field rejects the whole
 * date.
 */
#include "sim/http/HttpDate.h"

#include <QList>
#include <QLocale>
#include <QTimeZone>

namespace sim::HttpDate {

namespace {

constexpr const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Only ASCII digits within the length bounds count; at most four digits are ever asked for, so
// `value` cannot overflow.
std::optional<int> number(QByteArrayView digits, qsizetype minimumSize, qsizetype maximumSize) {
    if (digits.size() < minimumSize || digits.size() > maximumSize) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> month(QByteArrayView name) {
    for (int index = 0; index < 12; ++index) {
        if (name.compare(QByteArrayView(MonthNames[index]), Qt::CaseInsensitive) == 0) {
            return index + 1;
        }
    }
    return std::nullopt;
}

// Three-digit years are refused. Two-digit years pivot at 70, so "94" gives 1994 and "05" gives
// 2005.
std::optional<int> year(QByteArrayView digits) {
    const std::optional<int> value = number(digits, 2, 4);
    if (!value || digits.size() == 3) {
        return std::nullopt;
    }
    if (digits.size() == 2) {
        return *value + (*value < 70 ? 2000 : 1900);
    }
    return value;
}

std::optional<QTime> timeOfDay(QByteArrayView text) {
    const QList<QByteArray> parts = text.toByteArray().split(':');
    if (parts.size() != 2 && parts.size() != 3) {
        return std::nullopt;
    }
    const std::optional<int> hours = number(parts[0], 2, 2);
    const std::optional<int> minutes = number(parts[1], 2, 2);
    // Seconds are optional: "08:49" reads as 08:49:00.
    const std::optional<int> seconds = parts.size() == 3 ? number(parts[2], 2, 2) : 0;
    if (!hours || !minutes || !seconds) {
        return std::nullopt;
    }
    // QTime rejects out-of-range parts such as hour 24 or minute 60, which `number` alone lets
    // through.
    const QTime time(*hours, *minutes, *seconds);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

// Seconds east of GMT.
std::optional<int> zoneOffset(QByteArrayView zone) {
    for (const char* name : {"GMT", "UT", "UTC", "Z"}) {
        if (zone.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0) {
            return 0;
        }
    }
    // A numeric zone is a sign and four digits: "+0130" gives 5400 and "-0500" gives -18000.
    if (zone.size() != 5 || (zone[0] != '+' && zone[0] != '-')) {
        return std::nullopt;
    }
    const std::optional<int> hours = number(zone.sliced(1, 2), 2, 2);
    const std::optional<int> minutes = number(zone.sliced(3, 2), 2, 2);
    if (!hours || !minutes || *minutes > 59) {
        return std::nullopt;
    }
    return (zone[0] == '-' ? -1 : 1) * (*hours * 3600 + *minutes * 60);
}

} // namespace

QByteArray format(const QDateTime& time) {
    // The C locale keeps day and month names in English whatever the system locale is.
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() +
           " GMT";
}

std::optional<QDateTime> parse(QByteArrayView text) {
    QByteArray rest = text.trimmed().toByteArray();
    const qsizetype comma = rest.indexOf(',');
    if (comma >= 0) {
        rest = rest.sliced(comma + 1); // the day of the week says nothing the date does not
    }
    QList<QByteArray> fields = rest.simplified().split(' ');
    // After the weekday is dropped, the RFC 850 form "06-Nov-94 08:49:37 GMT" has three fields.
    // Splitting its dashed date yields the same five fields as the other forms.
    if (fields.size() == 3 && fields[0].count('-') == 2) {
        const QList<QByteArray> date = fields.takeFirst().split('-');
        fields = date + fields;
    }
    if (fields.size() != 5) {
        return std::nullopt;
    }
    const std::optional<int> day = number(fields[0], 1, 2);
    const std::optional<int> monthNumber = month(fields[1]);
    const std::optional<int> yearNumber = year(fields[2]);
    const std::optional<QTime> time = timeOfDay(fields[3]);
    const std::optional<int> offset = zoneOffset(fields[4]);
    if (!day || !monthNumber || !yearNumber || !time || !offset) {
        return std::nullopt;
    }
    const QDate date(*yearNumber, *monthNumber, *day);
    if (!date.isValid()) {
        return std::nullopt;
    }
    // The zone offset is subtracted to reach UTC: "08:49:37 +0100" gives 07:49:37 UTC.
    return QDateTime(date, *time, QTimeZone::utc()).addSecs(-*offset);
}

} // namespace sim::HttpDate
