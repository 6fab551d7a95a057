/*
 * Parses a zone name either as UTC or GMT with an optional signed offset, giving a fixed-offset
 * zone, or else as a zone id known to Qt.
 */
#include "kit/foundation/TimeZones.h"

#include <QRegularExpression>

namespace kit {

QTimeZone TimeZones::timeZoneWithAbbreviation(const QString& abbreviation) {
    static const QRegularExpression offsetZone(
        QStringLiteral("^(?:UTC|GMT)(?:([+-])(\\d{1,2})(?::?(\\d{2}))?)?$"));
    const QRegularExpressionMatch match = offsetZone.match(abbreviation);
    if (match.hasMatch()) {
        // Plain "UTC" or "GMT" leaves the sign group empty and gives UTC itself.
        if (match.capturedLength(1) == 0) {
            return QTimeZone::utc();
        }
        const int hours = match.captured(2).toInt();
        const int minutes = match.captured(3).toInt();
        // "UTC+15" or "UTC+2:60" gives an invalid zone; "GMT-0530" passes and yields an offset of
        // -(5 * 3600 + 30 * 60) = -19800 seconds.
        if (hours > 14 || minutes > 59) {
            return {};
        }
        const int sign = match.captured(1) == u"-" ? -1 : 1;
        return QTimeZone(sign * (hours * 3600 + minutes * 60));
    }
    const QByteArray id = abbreviation.toUtf8();
    return QTimeZone::isTimeZoneIdAvailable(id) ? QTimeZone(id) : QTimeZone();
}

} // namespace kit
