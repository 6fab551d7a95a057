/*
 * Pairs a moment with the zone it was given in, building it from ISO 8601 text, from a date and a
 * zone name, or from a date and a zone, and formats it through NSDate_Helper. The zone is found
 * separately from the moment, so a text can give a valid moment with an invalid zone. Equality and
 * formatting then cope with the missing zone.
 */
#include "core/ORVDateAndTimeZone.h"

#include "core/NSDate_Helper.h"
#include "core/NSString_OrvantaLibrary.h"
#include "kit/foundation/TimeZones.h"

ORVDateAndTimeZone::ORVDateAndTimeZone(const QDateTime& date, const QTimeZone& timeZone)
    : m_date(date), m_timeZone(timeZone) {}

ORVDateAndTimeZone ORVDateAndTimeZone::dateAndTimeZoneFromIso8601String(const QString& text) {
    const QString zoneText = NSDate_Helper::timeZoneStringFromString(text);
    // An empty zone text gives the default, invalid QTimeZone and never reaches the abbreviation
    // lookup.
    const QTimeZone zone = NSString_OrvantaLibrary::isNullOrEmpty(zoneText)
                               ? QTimeZone()
                               : kit::TimeZones::timeZoneWithAbbreviation(zoneText);
    return ORVDateAndTimeZone(NSDate_Helper::dateFromIso8601string(text), zone);
}

ORVDateAndTimeZone ORVDateAndTimeZone::dateAndTimeZoneWithDate(const QDateTime& date,
                                                               const QString& timeZoneString) {
    return ORVDateAndTimeZone(date, kit::TimeZones::timeZoneWithAbbreviation(timeZoneString));
}

ORVDateAndTimeZone ORVDateAndTimeZone::dateAndTimeZoneWithDate(const QDateTime& date,
                                                               const QTimeZone& timeZone) {
    return ORVDateAndTimeZone(date, timeZone);
}

bool ORVDateAndTimeZone::isEqualToDateAndTimeZone(const ORVDateAndTimeZone& other) const {
    // Validity is tested only on this side. An equal other then has a valid moment and zone too,
    // and two values without zones never compare equal.
    return m_date.isValid() && m_date == other.m_date && m_timeZone.isValid() &&
           m_timeZone == other.m_timeZone;
}

QString ORVDateAndTimeZone::localTime() const {
    // Without a moment the result is absent text rather than a formatted invalid date.
    if (!m_date.isValid()) {
        return {};
    }
    return NSDate_Helper::stringWithFormat(m_date, NSDate_Helper::LocalTimeFormat, m_timeZone);
}

QString ORVDateAndTimeZone::prettyLocalTime() const {
    // Unlike localTime, an invalid moment is passed to the display helper unchecked. The final
    // true asks for the time of day.
    return NSDate_Helper::stringForDisplayFromDate(m_date, m_timeZone, true);
}
