/*
 * Translates the pattern into Qt's syntax once, when it is set. Writing converts the date into the
 * formatter's zone, and reading treats the parsed fields as wall-clock time in that zone.
 */
#include "kit/foundation/DateFormatter.h"

#include "kit/foundation/DatePattern.h"

namespace kit {

DateFormatter::DateFormatter() : m_timeZone(QTimeZone::systemTimeZone()), m_locale(QLocale::c()) {}

DateFormatter::DateFormatter(const QString& dateFormat, const QTimeZone& timeZone, const QLocale& locale)
    : m_locale(locale) {
    setDateFormat(dateFormat);
    // Goes through setTimeZone, so an invalid zone falls back to the system's, as in the default
    // constructor.
    setTimeZone(timeZone);
}

void DateFormatter::setDateFormat(const QString& dateFormat) {
    m_dateFormat = dateFormat;
    m_qtFormat = DatePattern::qtFormat(dateFormat);
}

void DateFormatter::setTimeZone(const QTimeZone& timeZone) {
    m_timeZone = timeZone.isValid() ? timeZone : QTimeZone::systemTimeZone();
}

QString DateFormatter::stringFromDate(const QDateTime& date) const {
    if (!date.isValid()) {
        return {};
    }
    return m_locale.toString(date.toTimeZone(m_timeZone), m_qtFormat);
}

QDateTime DateFormatter::dateFromString(const QString& text) const {
    if (text.isEmpty()) {
        return {};
    }
    // The fields as read, placed in the formatter's zone.
    const QDateTime fields = m_locale.toDateTime(text, m_qtFormat);
    if (!fields.isValid()) {
        return {};
    }
    // Keeps only the parsed date and time and places them in m_timeZone, so the text is read as
    // wall-clock time there, whatever zone Qt gave the parsed value.
    const QDateTime date(fields.date(), fields.time(), m_timeZone);
    return date.isValid() ? date : QDateTime();
}

} // namespace kit
