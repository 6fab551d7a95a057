/*
 * Converts between text and moments in one fixed zone, and falls back to UTC when the zone given
 * is invalid.
 */
#include "sim/ServiceTime.h"

#include <cstdlib>

namespace sim {

ServiceTime::ServiceTime(const QTimeZone& zone) : m_zone(zone.isValid() ? zone : QTimeZone::utc()) {}

QDateTime ServiceTime::readLocalTime(const QString& text) const {
    const QDateTime wallClock = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!wallClock.isValid()) {
        return {};
    }
    // Only the parsed date and time are kept and then placed in the service zone, so the machine's
    // own zone never shifts them.
    return QDateTime(wallClock.date(), wallClock.time(), m_zone);
}

QDateTime ServiceTime::readIso8601(const QString& text) {
    return QDateTime::fromString(text, Qt::ISODate);
}

QString ServiceTime::iso8601(const QDateTime& moment) const {
    const QDateTime local = moment.toTimeZone(m_zone);
    // Example: an offset of -12600 seconds gives 210 minutes, written "-03:30"; an offset of zero
    // gives "+00:00".
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("%1%2:%3")
               .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace sim
