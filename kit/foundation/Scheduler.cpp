#include "kit/foundation/Scheduler.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/SharedRegistry.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Repeating timers never fire more often than this, so a zero interval cannot spin forever.
constexpr double kMinimumIntervalSeconds = 0.001;

int toMilliseconds(double seconds) {
    return static_cast<int>(std::max(0.0, std::round(seconds * 1000.0)));
}

// A timer the scheduler has let go of waits for its deferred deletion, and may outlive the
// scheduler. It is marked, so that its context's end no longer reaches the scheduler.
constexpr char kForgottenProperty[] = "orvForgotten";

void forget(QTimer* timer) {
    timer->stop();
    timer->setProperty(kForgottenProperty, true);
    timer->deleteLater();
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

RealScheduler::RealScheduler() = default;

RealScheduler::~RealScheduler() {
    for (auto& [handle, timer] : m_timers) {
        delete timer;
    }
}

Scheduler::Handle RealScheduler::after(double seconds, QObject* context, std::function<void()> callback) {
    return start(seconds, false, context, std::move(callback));
}

Scheduler::Handle RealScheduler::every(double seconds, QObject* context, std::function<void()> callback) {
    return start(std::max(seconds, kMinimumIntervalSeconds), true, context, std::move(callback));
}

Scheduler::Handle RealScheduler::start(double seconds, bool repeating, QObject* context,
                                       std::function<void()> callback) {
    const Handle handle = m_nextHandle++;
    auto* timer = new QTimer;
    timer->setSingleShot(!repeating);
    timer->setInterval(toMilliseconds(seconds));
    timer->setTimerType(Qt::PreciseTimer);
    m_timers[handle] = timer;

    const QObject* receiver = context ? context : timer;
    QObject::connect(timer, &QTimer::timeout, receiver,
                     [this, handle, repeating, callback = std::move(callback)] {
                         if (!repeating) {
                             // Forget the timer before calling back: the callback may schedule or cancel.
                             auto it = m_timers.find(handle);
                             if (it != m_timers.end()) {
                                 forget(it->second);
                                 m_timers.erase(it);
                             }
                         }
                         callback();
                     });
    if (context) {
        QObject::connect(context, &QObject::destroyed, timer, [this, handle, timer] {
            if (!timer->property(kForgottenProperty).toBool()) {
                cancel(handle);
            }
        });
    }
    timer->start();
    return handle;
}

void RealScheduler::cancel(Handle handle) {
    auto it = m_timers.find(handle);
    if (it == m_timers.end()) {
        return;
    }
    forget(it->second);
    m_timers.erase(it);
}

bool RealScheduler::isPending(Handle handle) const {
    return m_timers.count(handle) != 0;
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
