#pragma once

#include <QString>
#include <QTimeZone>

namespace kit {

/// Time zones by the texts that name them.
class TimeZones {
public:
    TimeZones() = delete;

    /// The zone an abbreviation names: "UTC" or "GMT", alone or with an offset ("UTC+02:00",
    /// "GMT-0530", "UTC+2"), or a zone id ("Europe/Helsinki"). Invalid when it names none.
    static QTimeZone timeZoneWithAbbreviation(const QString& abbreviation);
};

} // namespace kit
