#pragma once

#include "kit/services/AnalyticsHitBuilder.h"

#include <QMap>
#include <QString>
#include <functional>

namespace kit {

/// A web-analytics tracker for one tracking id. Fields set on it (a screen name, a custom
/// dimension) stay and go out with every later hit; a hit's own fields win over them.
class AnalyticsTracker {
public:
    using Sink = std::function<void(const AnalyticsHit& hit)>;

    AnalyticsTracker(QString trackingId, Sink sink);

    QString trackingId() const;

    /// Sets a field for every later hit; an absent (null) value removes it.
    void set(const QString& field, const QString& value);
    /// The field's value; absent when it is not set.
    QString get(const QString& field) const { return m_fields.value(field); }

    /// Sends `hit` with the tracker's fields to the analytics service's queue.
    void send(const AnalyticsHit& hit);

private:
    QMap<QString, QString> m_fields;
    Sink m_sink;
};

} // namespace kit
