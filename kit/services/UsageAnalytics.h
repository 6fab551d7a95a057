#pragma once

#include "kit/services/AnalyticsLog.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace kit {

/// The usage-analytics service (named events with text parameters, crash reporting, the
/// device's position), as a local recorder: every event is kept in order and, when the log is
/// on, appended to "analytics-usage.jsonl" under the data root. Nothing leaves the machine.
class UsageAnalytics {
public:
    using Parameters = QMap<QString, QString>;

    struct Event {
        QString name;
        Parameters parameters;
        QDateTime time;
    };

    struct Location {
        double latitude = 0;
        double longitude = 0;
        float horizontalAccuracy = 0;
        float verticalAccuracy = 0;
    };

    UsageAnalytics();

    static UsageAnalytics& sharedInstance();

    /// Starts the session with the application's key; events logged before are kept too.
    void startSession(const QString& apiKey);
    bool isSessionStarted() const { return m_sessionStarted; }
    QString apiKey() const { return m_apiKey; }

    bool crashReportingEnabled() const { return m_crashReportingEnabled; }
    void setCrashReportingEnabled(bool enabled) { m_crashReportingEnabled = enabled; }

    void logEvent(const QString& eventName, const Parameters& parameters = {});
    /// Every event logged, oldest first.
    const QList<Event>& events() const { return m_events; }
    /// The events called `eventName`, oldest first.
    QList<Event> events(const QString& eventName) const;

    /// The position that goes with later events.
    void setLatitude(double latitude, double longitude, float horizontalAccuracy, float verticalAccuracy);
    std::optional<Location> location() const { return m_location; }

    AnalyticsLog& log() { return m_log; }

private:
    QString m_apiKey;
    bool m_sessionStarted = false;
    bool m_crashReportingEnabled = false;
    QList<Event> m_events;
    std::optional<Location> m_location;
    AnalyticsLog m_log;
};

} // namespace kit
