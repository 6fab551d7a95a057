#pragma once

#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>

namespace kit {

/// Every delay, timer and animation tick runs through the shared scheduler: real time over
/// Qt's timers in the application, virtual time in tests. Each callback is bound to a context
/// object and is dropped, never called, once that object is destroyed.
class Scheduler {
public:
    using Handle = quint64;

    /// The shared scheduler (the real one unless a test installed a virtual one).
    static Scheduler& shared();
    /// Installs a virtual-time scheduler as the shared one and freezes the clock.
    static class VirtualScheduler& useVirtualTime();

    virtual ~Scheduler() = default;

    /// Calls `callback` once, `seconds` from now. Returns a handle for `cancel`.
    virtual Handle after(double seconds, QObject* context, std::function<void()> callback) = 0;
    /// Calls `callback` every `seconds` until cancelled or the context dies.
    virtual Handle every(double seconds, QObject* context, std::function<void()> callback) = 0;
    /// Cancels a pending call; unknown or finished handles are ignored.
    virtual void cancel(Handle handle) = 0;
    virtual bool isPending(Handle handle) const = 0;
};

/// The scheduler of the running application.
class RealScheduler final : public Scheduler {
public:
    RealScheduler();
    ~RealScheduler() override;

    Handle after(double seconds, QObject* context, std::function<void()> callback) override;
    Handle every(double seconds, QObject* context, std::function<void()> callback) override;
    void cancel(Handle handle) override;
    bool isPending(Handle handle) const override;

private:
    class TimerHost;

    Handle start(double seconds, bool repeating, QObject* context, std::function<void()> callback);

    Handle m_nextHandle = 1;
    std::unique_ptr<TimerHost> m_host;
};

/// A scheduler whose time moves only when a test advances it. The clock is frozen and moves
/// with it, so `Clock::now()` inside a callback is the time the callback was due.
class VirtualScheduler final : public Scheduler {
public:
    VirtualScheduler();

    Handle after(double seconds, QObject* context, std::function<void()> callback) override;
    Handle every(double seconds, QObject* context, std::function<void()> callback) override;
    void cancel(Handle handle) override;
    bool isPending(Handle handle) const override;

    /// Moves time forward by `seconds`, running every callback that falls due on the way in
    /// the order of its due time (ties in the order they were scheduled).
    void advance(double seconds);
    /// Seconds advanced since this scheduler was made.
    double elapsed() const { return m_now; }
    /// How many calls are pending (callbacks whose context died are not counted).
    int pendingCount() const;

private:
    struct Entry {
        double due = 0;
        double interval = 0; // 0 for a one-off call
        quint64 sequence = 0;
        bool hasContext = false;
        QPointer<QObject> context;
        std::shared_ptr<std::function<void()>> callback;
    };

    Handle add(double seconds, double interval, QObject* context, std::function<void()> callback);
    bool isAlive(const Entry& entry) const;

    void moveClockTo(double seconds);

    qint64 m_clockMilliseconds = 0;
    double m_now = 0;
    quint64 m_sequence = 0;
    Handle m_nextHandle = 1;
    std::map<Handle, Entry> m_entries;
};

} // namespace kit
