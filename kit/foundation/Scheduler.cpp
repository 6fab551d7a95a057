#include "kit/foundation/Scheduler.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/SharedRegistry.h"

#include <QTimerEvent>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kit {

namespace {

// Repeating timers never fire more often than this, so a zero interval cannot spin forever.
constexpr double kMinimumIntervalSeconds = 0.001;

int toMilliseconds(double seconds) {
    return static_cast<int>(std::max(0.0, std::round(seconds * 1000.0)));
}

} // namespace

Scheduler& Scheduler::shared() {
    return SharedRegistry::instance().get<Scheduler>([] { return std::make_unique<RealScheduler>(); });
}

VirtualScheduler& Scheduler::useVirtualTime() {
    auto scheduler = std::make_unique<VirtualScheduler>();
    VirtualScheduler& result = *scheduler;
    SharedRegistry::instance().replace<Scheduler>(std::move(scheduler));
    return result;
}

// ---- RealScheduler ----

/// Carries every pending callback of the real scheduler on one object's Qt timers: a callback
/// costs no timer object or deferred deletion of its own (every request's timeout is one).
class RealScheduler::TimerHost final : public QObject {
public:
    struct Entry {
        Handle handle = 0;
        bool repeating = false;
        std::function<void()> callback;
        /// Cancels the callback when its context is destroyed.
        QMetaObject::Connection contextEnd;
    };

    /// The pending callbacks by the id of their Qt timer, and those ids by handle.
    std::unordered_map<int, Entry> entries;
    std::unordered_map<Handle, int> timerIds;

    void remove(std::unordered_map<int, Entry>::iterator entry) {
        killTimer(entry->first);
        QObject::disconnect(entry->second.contextEnd);
        timerIds.erase(entry->second.handle);
        entries.erase(entry);
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        const auto entry = entries.find(event->timerId());
        if (entry == entries.end()) {
            killTimer(event->timerId());
            return;
        }
        if (entry->second.repeating) {
            // A copy: the callback may cancel its own timer.
            const std::function<void()> callback = entry->second.callback;
            callback();
            return;
        }
        // Forget the timer before calling back: the callback may schedule or cancel.
        const std::function<void()> callback = std::move(entry->second.callback);
        remove(entry);
        callback();
    }
};

RealScheduler::RealScheduler() : m_host(std::make_unique<TimerHost>()) {}

RealScheduler::~RealScheduler() = default;

Scheduler::Handle RealScheduler::after(double seconds, QObject* context, std::function<void()> callback) {
    return start(seconds, false, context, std::move(callback));
}

Scheduler::Handle RealScheduler::every(double seconds, QObject* context, std::function<void()> callback) {
    return start(std::max(seconds, kMinimumIntervalSeconds), true, context, std::move(callback));
}

Scheduler::Handle RealScheduler::start(double seconds, bool repeating, QObject* context,
                                       std::function<void()> callback) {
    const Handle handle = m_nextHandle++;
    const int timerId = m_host->startTimer(toMilliseconds(seconds), Qt::PreciseTimer);
    if (timerId == 0) {
        return handle;
    }
    TimerHost::Entry& entry = m_host->entries[timerId];
    entry = {handle, repeating, std::move(callback), {}};
    if (context) {
        entry.contextEnd =
            QObject::connect(context, &QObject::destroyed, m_host.get(), [this, handle] { cancel(handle); });
    }
    m_host->timerIds[handle] = timerId;
    return handle;
}

void RealScheduler::cancel(Handle handle) {
    const auto timerId = m_host->timerIds.find(handle);
    if (timerId != m_host->timerIds.end()) {
        m_host->remove(m_host->entries.find(timerId->second));
    }
}

bool RealScheduler::isPending(Handle handle) const {
    const auto timerId = m_host->timerIds.find(handle);
    return timerId != m_host->timerIds.end();
}

// ---- VirtualScheduler ----

VirtualScheduler::VirtualScheduler() {
    Clock::setNow(Clock::now());
}

void VirtualScheduler::moveClockTo(double seconds) {
    // Move the clock by whole milliseconds of the total elapsed time rather than rounding each
    // step, so that many small steps (animation ticks) add up no error. A test that sets the
    // clock itself meanwhile keeps its setting; the clock moves on from there.
    const qint64 elapsedMilliseconds = static_cast<qint64>(std::llround(seconds * 1000.0));
    Clock::advance(static_cast<double>(elapsedMilliseconds - m_clockMilliseconds) / 1000.0);
    m_clockMilliseconds = elapsedMilliseconds;
}

Scheduler::Handle VirtualScheduler::after(double seconds, QObject* context, std::function<void()> callback) {
    return add(seconds, 0, context, std::move(callback));
}

Scheduler::Handle VirtualScheduler::every(double seconds, QObject* context, std::function<void()> callback) {
    const double interval = std::max(seconds, kMinimumIntervalSeconds);
    return add(interval, interval, context, std::move(callback));
}

Scheduler::Handle VirtualScheduler::add(double seconds, double interval, QObject* context,
                                        std::function<void()> callback) {
    const Handle handle = m_nextHandle++;
    Entry entry;
    entry.due = m_now + std::max(0.0, seconds);
    entry.interval = interval;
    entry.sequence = m_sequence++;
    entry.hasContext = context != nullptr;
    entry.context = context;
    entry.callback = std::make_shared<std::function<void()>>(std::move(callback));
    m_entries.emplace(handle, std::move(entry));
    return handle;
}

void VirtualScheduler::cancel(Handle handle) {
    m_entries.erase(handle);
}

bool VirtualScheduler::isAlive(const Entry& entry) const {
    return !entry.hasContext || !entry.context.isNull();
}

bool VirtualScheduler::isPending(Handle handle) const {
    auto it = m_entries.find(handle);
    return it != m_entries.end() && isAlive(it->second);
}

int VirtualScheduler::pendingCount() const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [this](const auto& pair) { return isAlive(pair.second); }));
}

void VirtualScheduler::advance(double seconds) {
    const double target = m_now + std::max(0.0, seconds);
    for (;;) {
        // Drop calls whose context has died.
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            it = isAlive(it->second) ? std::next(it) : m_entries.erase(it);
        }
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
            if (a.second.due != b.second.due) {
                return a.second.due < b.second.due;
            }
            return a.second.sequence < b.second.sequence;
        });
        if (next == m_entries.end() || next->second.due > target) {
            break;
        }
        const double due = next->second.due;
        moveClockTo(due);
        m_now = due;
        std::shared_ptr<std::function<void()>> callback = next->second.callback;
        if (next->second.interval > 0) {
            next->second.due = due + next->second.interval;
            next->second.sequence = m_sequence++;
        } else {
            m_entries.erase(next);
        }
        (*callback)();
    }
    moveClockTo(target);
    m_now = target;
}

} // namespace kit
