#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

/// A moment with the time zone it was given in: pickup and arrival times, the next available
/// pickup time the booking service names, the times of orders. Written and shown in that
/// zone when it is a named zone, else in the brand's named zone with its summer time: a zone
/// read from an offset ("+01:00") keeps what the service sent, but fixes only the moment.
class ORVDateAndTimeZone {
public:
    ORVDateAndTimeZone() = default;
    ORVDateAndTimeZone(const QDateTime& date, const QTimeZone& timeZone);

    /// Reads "yyyy-MM-dd'T'HH:mm:ssZ": the moment, and the zone of its offset when the offset
    /// is written with a colon ("+02:00"); no zone for an offset without one ("+0200").
    static ORVDateAndTimeZone dateAndTimeZoneFromIso8601String(const QString& text);
    /// With the zone a text names ("UTC+02:00", as orders keep it); no zone when it names none.
    static ORVDateAndTimeZone dateAndTimeZoneWithDate(const QDateTime& date, const QString& timeZoneString);
    static ORVDateAndTimeZone dateAndTimeZoneWithDate(const QDateTime& date, const QTimeZone& timeZone);

    /// The moment; invalid when there is none.
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime& date) { m_date = date; }
    /// The zone the moment was given in; invalid when there is none.
    QTimeZone timeZone() const { return m_timeZone; }
    void setTimeZone(const QTimeZone& timeZone) { m_timeZone = timeZone; }

    /// Both have a moment and a zone, and they are the same; so two values without zones are
    /// never equal.
    bool isEqualToDateAndTimeZone(const ORVDateAndTimeZone& other) const;

    /// "yyyy-MM-dd HH:mm" in the value's named zone (else the brand's), as trips are sent;
    /// absent without a moment.
    QString localTime() const;
    /// The display text, with the time of day, in the value's named zone (else the brand's).
    QString prettyLocalTime() const;

private:
    QDateTime m_date;
    QTimeZone m_timeZone;
};
