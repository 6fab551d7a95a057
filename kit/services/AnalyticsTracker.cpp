/*
 * Keeps a tracker's standing fields and hands each hit, merged with them, to the sink.
 */
#include "kit/services/AnalyticsTracker.h"

#include "kit/services/AnalyticsFields.h"

namespace kit {

AnalyticsTracker::AnalyticsTracker(QString trackingId, Sink sink) : m_sink(std::move(sink)) {
    set(AnalyticsFields::TrackingId, trackingId);
}

QString AnalyticsTracker::trackingId() const {
    return get(AnalyticsFields::TrackingId);
}

void AnalyticsTracker::set(const QString& field, const QString& value) {
    // Only a null text removes a field; an empty one is kept and sent as an empty field.
    if (value.isNull()) {
        m_fields.remove(field);
    } else {
        m_fields.insert(field, value);
    }
}

void AnalyticsTracker::send(const AnalyticsHit& hit) {
    AnalyticsHit complete = m_fields;
    // The hit's entries overwrite the copy's, and the tracker's own map stays unchanged.
    complete.insert(hit);
    // Without a sink, the hit is dropped.
    if (m_sink) {
        m_sink(complete);
    }
}

} // namespace kit
