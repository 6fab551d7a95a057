/*
 * Records usage events locally. logEvent stamps each event with the clock's time, keeps it in
 * memory and writes it to the usage log as one line of time, name and parameters. events(name)
 * filters the kept list. The session key and the location are only stored, for the accessors to
 * read.
 */
#include "kit/services/UsageAnalytics.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/SharedRegistry.h"

#include <QJsonObject>

namespace kit {

UsageAnalytics::UsageAnalytics() : m_log(QStringLiteral("analytics-usage.jsonl")) {}

UsageAnalytics& UsageAnalytics::sharedInstance() {
    return shared<UsageAnalytics>();
}

void UsageAnalytics::startSession(const QString& apiKey) {
    m_apiKey = apiKey;
    m_sessionStarted = true;
}

void UsageAnalytics::logEvent(const QString& eventName, const Parameters& parameters) {
    const Event event{eventName, parameters, Clock::now()};
    m_events.append(event);
    QJsonObject jsonParameters;
    // Each value of the text-to-text map goes into the JSON object as a string, so the parameters
    // are copied entry by entry.
    for (auto parameter = parameters.begin(); parameter != parameters.end(); ++parameter) {
        jsonParameters.insert(parameter.key(), parameter.value());
    }
    m_log.append({{QStringLiteral("time"), event.time.toString(Qt::ISODateWithMs)},
                  {QStringLiteral("event"), eventName},
                  {QStringLiteral("parameters"), jsonParameters}});
}

QList<UsageAnalytics::Event> UsageAnalytics::events(const QString& eventName) const {
    QList<Event> named;
    std::copy_if(m_events.begin(), m_events.end(), std::back_inserter(named),
                 [&](const Event& event) { return event.name == eventName; });
    return named;
}

void UsageAnalytics::setLatitude(double latitude, double longitude, float horizontalAccuracy,
                                 float verticalAccuracy) {
    m_location = Location{latitude, longitude, horizontalAccuracy, verticalAccuracy};
}

} // namespace kit
