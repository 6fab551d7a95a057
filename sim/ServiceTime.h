#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace sim {

/// Times as the service reads and writes them, in the zone of the city it serves, whatever zone
/// the machine it runs on is set to: trip times come in as wall-clock text of that zone
/// ("2026-01-14 11:10") and every time goes out as ISO 8601 with that zone's offset at the
/// moment ("2026-01-14T11:10:00+01:00", never "Z").
class ServiceTime {
public:
    explicit ServiceTime(const QTimeZone& zone);

    QTimeZone zone() const { return m_zone; }

    /// The moment a "yyyy-MM-dd HH:mm" text names in the zone; invalid when it is not one.
    QDateTime readLocalTime(const QString& text) const;
    /// The moment an ISO 8601 text with an offset names; invalid when it is not one.
    static QDateTime readIso8601(const QString& text);
    /// "yyyy-MM-ddTHH:mm:ss+01:00": the moment in the zone, with the zone's offset then.
    QString iso8601(const QDateTime& moment) const;

private:
    QTimeZone m_zone;
};

} // namespace sim
