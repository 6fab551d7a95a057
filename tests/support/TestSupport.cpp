#include "support/TestSupport.h"

#include "kit/foundation/Paths.h"
#include "kit/foundation/Scheduler.h"
#include "kit/services/WebAnalytics.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <stdexcept>

namespace testsupport {

bool waitFor(const std::function<bool()>& condition, int timeoutMilliseconds) {
    return QTest::qWaitFor(condition, timeoutMilliseconds);
}

void processEvents() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

kit::VirtualScheduler& virtualTime() {
    auto* scheduler = dynamic_cast<kit::VirtualScheduler*>(&kit::Scheduler::shared());
    if (!scheduler) {
        throw std::logic_error("this test does not run on virtual time");
    }
    return *scheduler;
}

void advance(double seconds) {
    virtualTime().advance(seconds);
    processEvents();
}

QString dataRoot() {
    return kit::Paths::dataRoot();
}

QStringList webAnalyticsValues(const QString& field) {
    QStringList values;
    for (const auto& hit : kit::WebAnalytics::sharedInstance().hits()) {
        if (hit.contains(field)) {
            values << hit.value(field);
        }
    }
    return values;
}

} // namespace testsupport
