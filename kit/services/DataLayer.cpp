/*
 * Records each data-layer push with its time, merges its values into the running values and logs
 * the push.
 */
#include "kit/services/DataLayer.h"

#include "kit/foundation/Clock.h"

#include <QJsonObject>

namespace kit {

void DataLayer::push(const QVariantMap& values) {
    const Push pushed{values, Clock::now()};
    m_pushes.append(pushed);
    m_values.insert(values);
    // The log ignores this while it is off; the time is written with milliseconds.
    m_log.append({{QStringLiteral("time"), pushed.time.toString(Qt::ISODateWithMs)},
                  {QStringLiteral("dataLayer"), QJsonObject::fromVariantMap(values)}});
}

} // namespace kit
