#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace kit {

/// Writes and reads dates with a pattern in the platform's syntax (see DatePattern), in a
/// time zone and with a locale's names of days and months.
class DateFormatter {
public:
    /// The C locale (English names, Latin digits) and the system's time zone, until set.
    DateFormatter();
    DateFormatter(const QString& dateFormat, const QTimeZone& timeZone, const QLocale& locale = QLocale::c());

    QString dateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString& dateFormat);
    QTimeZone timeZone() const { return m_timeZone; }
    /// An invalid zone stands for the system's.
    void setTimeZone(const QTimeZone& timeZone);
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& locale) { m_locale = locale; }

    /// `date` written with the pattern in the zone; empty for an invalid date.
    QString stringFromDate(const QDateTime& date) const;
    /// The moment `text` names when read with the pattern in the zone; invalid when it does not
    /// match. Fields the pattern lacks take their first value (1 January 1900, midnight).
    QDateTime dateFromString(const QString& text) const;

private:
    QString m_dateFormat;
    QString m_qtFormat;
    QTimeZone m_timeZone;
    QLocale m_locale;
};

} // namespace kit
