#include "kit/services/TagManager.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Scheduler.h"
#include "kit/foundation/SharedRegistry.h"

#include <QJsonObject>

namespace kit {

TagManager::TagManager() : m_log(QStringLiteral("analytics-tags.jsonl")) {}

TagManager& TagManager::sharedInstance() {
    return shared<TagManager>();
}

void TagManager::openContainerById(const QString& containerId, OpenType openType,
                                   std::optional<double> timeoutSeconds, ContainerNotifier notifier) {
    // The container comes from the application itself, so it is as fresh as it gets at once;
    // neither the open type nor the timeout changes what arrives.
    Q_UNUSED(openType);
    Q_UNUSED(timeoutSeconds);
    auto container = std::make_shared<TagContainer>(containerId);
    m_containers.append(container);
    Scheduler::shared().after(0, this, [container, notifier = std::move(notifier)] {
        if (notifier) {
            notifier(container);
        }
    });
}

void TagManager::pushEvent(const QString& eventName, const QVariantMap& parameters) {
    const Event event{eventName, parameters, Clock::now()};
    m_events.append(event);
    m_log.append({{QStringLiteral("time"), event.time.toString(Qt::ISODateWithMs)},
                  {QStringLiteral("event"), eventName},
                  {QStringLiteral("parameters"), QJsonObject::fromVariantMap(parameters)}});
}

} // namespace kit
