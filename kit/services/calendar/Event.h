#pragma once

#include <QDateTime>
#include <QString>

namespace kit {

/// One calendar event as the event editor shows it and the event store saves it: a title, a
/// place, a start and, when known, an end. An invalid end means the event has none; the store
/// then saves it as a moment at its start.
class Event {
public:
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString location() const { return m_location; }
    void setLocation(const QString& location) { m_location = location; }
    QDateTime startDate() const { return m_startDate; }
    void setStartDate(const QDateTime& date) { m_startDate = date; }
    QDateTime endDate() const { return m_endDate; }
    void setEndDate(const QDateTime& date) { m_endDate = date; }
    bool hasEndDate() const { return m_endDate.isValid(); }

    /// The identifier the store gave the event when it saved it; empty before.
    QString eventIdentifier() const { return m_eventIdentifier; }
    void setEventIdentifier(const QString& identifier) { m_eventIdentifier = identifier; }

private:
    QString m_title;
    QString m_location;
    QDateTime m_startDate;
    QDateTime m_endDate;
    QString m_eventIdentifier;
};

} // namespace kit
