/*
 * Collects hits from trackers in a queue and moves them to the dispatched list, writing each to
 * the web log. A dispatch happens when the repeating timer fires or when dispatch is called.
 * Trackers reach the queue only through the callback made in trackerWithTrackingId.
 */
#include "kit/services/WebAnalytics.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/SharedRegistry.h"

#include <QJsonObject>
#include <QPointer>

namespace kit {

WebAnalytics::WebAnalytics() : m_log(QStringLiteral("analytics-web.jsonl")) {
    setDispatchInterval(DefaultDispatchInterval);
}

WebAnalytics& WebAnalytics::sharedInstance() {
    return shared<WebAnalytics>();
}

std::shared_ptr<AnalyticsTracker> WebAnalytics::trackerWithTrackingId(const QString& trackingId) {
    std::shared_ptr<AnalyticsTracker>& tracker = m_trackers[trackingId];
    if (!tracker) {
        // A tracker can outlive the service, so the guarded pointer turns its hits into no-ops
        // once the service is destroyed.
        const QPointer<WebAnalytics> service(this);
        tracker = std::make_shared<AnalyticsTracker>(trackingId, [service](const AnalyticsHit& hit) {
            if (service) {
                service->enqueue(hit);
            }
        });
    }
    if (!m_defaultTracker) {
        m_defaultTracker = tracker;
    }
    return tracker;
}

void WebAnalytics::setDispatchInterval(double seconds) {
    m_dispatchInterval = seconds;
    // The previous timer is cancelled first, so changing the interval never leaves two timers
    // running. An interval of 0 or less leaves the handle at 0 and starts no timer.
    Scheduler::shared().cancel(m_dispatchTimer);
    m_dispatchTimer = seconds > 0 ? Scheduler::shared().every(seconds, this, [this] { dispatch(); }) : 0;
}

void WebAnalytics::dispatch() {
    const QString now = Clock::now().toString(Qt::ISODateWithMs);
    for (const AnalyticsHit& hit : std::as_const(m_queuedHits)) {
        QJsonObject fields;
        for (auto field = hit.begin(); field != hit.end(); ++field) {
            fields.insert(field.key(), field.value());
        }
        m_log.append({{QStringLiteral("time"), now}, {QStringLiteral("hit"), fields}});
    }
    m_dispatchedHits += m_queuedHits;
    m_queuedHits.clear();
}

void WebAnalytics::enqueue(const AnalyticsHit& hit) {
    m_queuedHits.append(hit);
}

} // namespace kit
