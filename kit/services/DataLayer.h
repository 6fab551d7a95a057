#pragma once

#include "kit/services/AnalyticsLog.h"

#include <QDateTime>
#include <QList>
#include <QVariant>
#include <QVariantMap>

namespace kit {

/// The tag manager's data layer: what the application pushes, in order, and the values the
/// pushes add up to (a later push of a key replaces the earlier value).
class DataLayer {
public:
    struct Push {
        QVariantMap values;
        QDateTime time;
    };

    /// Pushes are written to `log` (when it is on) as {"time", "dataLayer"}.
    explicit DataLayer(const AnalyticsLog& log) : m_log(log) {}

    void push(const QVariantMap& values);
    /// The value the pushes so far give `key`; invalid when none gave it.
    QVariant get(const QString& key) const { return m_values.value(key); }
    const QList<Push>& pushes() const { return m_pushes; }

private:
    const AnalyticsLog& m_log;
    QVariantMap m_values;
    QList<Push> m_pushes;
};

} // namespace kit
