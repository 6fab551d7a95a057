#pragma once

#include "kit/services/AnalyticsLog.h"
#include "kit/services/DataLayer.h"
#include "kit/services/TagContainer.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace kit {

/// The tag manager, as a local stand-in: containers open from what the application holds
/// (no network), and events pushed to it are recorded in order and, when the log is on,
/// appended to "analytics-tags.jsonl" under the data root.
class TagManager : public QObject {
    Q_OBJECT
public:
    enum class OpenType { PreferNonDefault, PreferFresh };
    /// Told once when the container is available; may be called later than the open call.
    using ContainerNotifier = std::function<void(std::shared_ptr<TagContainer> container)>;

    struct Event {
        QString name;
        QVariantMap parameters;
        QDateTime time;
    };

    TagManager();

    static TagManager& sharedInstance();

    /// How much the tag manager writes to the console; 5 writes nothing.
    int loggerLevel() const { return m_loggerLevel; }
    void setLoggerLevel(int level) { m_loggerLevel = level; }

    /// Opens the container `containerId` and hands it to `notifier` on the main thread, after
    /// the current call has returned. `timeoutSeconds` bounds the wait for a fresh container.
    void openContainerById(const QString& containerId, OpenType openType,
                           std::optional<double> timeoutSeconds, ContainerNotifier notifier);
    /// The containers opened, oldest first.
    const QList<std::shared_ptr<TagContainer>>& containers() const { return m_containers; }

    /// Records a named event with its parameters for the containers' tags.
    void pushEvent(const QString& eventName, const QVariantMap& parameters = {});
    const QList<Event>& events() const { return m_events; }

    /// What the application pushes for the containers' tags to read.
    DataLayer& dataLayer() { return m_dataLayer; }

    AnalyticsLog& log() { return m_log; }

private:
    int m_loggerLevel = 0;
    QList<std::shared_ptr<TagContainer>> m_containers;
    QList<Event> m_events;
    AnalyticsLog m_log;
    DataLayer m_dataLayer{m_log};
};

} // namespace kit
