#pragma once

#include "kit/foundation/Scheduler.h"
#include "kit/services/AnalyticsHitBuilder.h"
#include "kit/services/AnalyticsLog.h"
#include "kit/services/AnalyticsTracker.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <memory>

namespace kit {

/// The web-analytics service, as a local recorder: trackers queue their hits here, and a
/// dispatch (every `dispatchInterval` seconds, or on demand) moves the queued hits to the
/// dispatched ones and, when the log is on, appends each to "analytics-web.jsonl" under the
/// data root. Nothing leaves the machine.
class WebAnalytics : public QObject {
    Q_OBJECT
public:
    static constexpr double DefaultDispatchInterval = 120;

    WebAnalytics();

    static WebAnalytics& sharedInstance();

    /// The tracker for `trackingId`, made on first use; the first tracker made becomes the
    /// default tracker.
    std::shared_ptr<AnalyticsTracker> trackerWithTrackingId(const QString& trackingId);
    /// The default tracker; none until a tracker was made.
    std::shared_ptr<AnalyticsTracker> defaultTracker() const { return m_defaultTracker; }
    void setDefaultTracker(std::shared_ptr<AnalyticsTracker> tracker) {
        m_defaultTracker = std::move(tracker);
    }

    bool trackUncaughtExceptions() const { return m_trackUncaughtExceptions; }
    void setTrackUncaughtExceptions(bool track) { m_trackUncaughtExceptions = track; }

    /// Seconds between automatic dispatches; 0 or less dispatches only on demand.
    double dispatchInterval() const { return m_dispatchInterval; }
    void setDispatchInterval(double seconds);

    /// Sends every queued hit now.
    void dispatch();

    /// Hits sent by trackers and not dispatched yet, oldest first.
    const QList<AnalyticsHit>& queuedHits() const { return m_queuedHits; }
    /// Hits dispatched, oldest first.
    const QList<AnalyticsHit>& dispatchedHits() const { return m_dispatchedHits; }
    /// Every hit sent, dispatched or not, oldest first.
    QList<AnalyticsHit> hits() const { return m_dispatchedHits + m_queuedHits; }

    AnalyticsLog& log() { return m_log; }

private:
    void enqueue(const AnalyticsHit& hit);

    QMap<QString, std::shared_ptr<AnalyticsTracker>> m_trackers;
    std::shared_ptr<AnalyticsTracker> m_defaultTracker;
    bool m_trackUncaughtExceptions = false;
    double m_dispatchInterval = 0;
    Scheduler::Handle m_dispatchTimer = 0;
    QList<AnalyticsHit> m_queuedHits;
    QList<AnalyticsHit> m_dispatchedHits;
    AnalyticsLog m_log;
};

} // namespace kit
