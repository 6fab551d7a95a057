#pragma once

#include "kit/foundation/Scheduler.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <functional>

namespace kit {

/// One timed transition driven by the shared scheduler's animation ticks (every 1/60 s): `step`
/// receives the eased progress from 0 to 1, then `completion` runs once. Time is read from the
/// clock, so virtual time in tests moves it exactly as real time moves it in the application.
/// The timeline deletes itself after its completion; it stops silently when its context dies.
/// A timeline is one of the `Motions`: the application's end brings a running one to its end at
/// once, and one started during the end takes no time.
class TransitionTimeline : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(double progress)>;

    static constexpr double kTickInterval = 1.0 / 60.0;

    /// Starts a timeline bound to `context` and returns it (null once it has finished).
    static QPointer<TransitionTimeline> run(QObject* context, double durationSeconds, QEasingCurve curve,
                                            Step step, std::function<void()> completion);

    /// Jumps to the end at once: the last step and the completion run now.
    void finishNow();
    bool isRunning() const { return m_handle != 0; }

private:
    TransitionTimeline(QObject* context, double durationSeconds, QEasingCurve curve, Step step,
                       std::function<void()> completion);
    void start();
    void tick();
    void finish();

    double m_duration;
    QEasingCurve m_curve;
    Step m_step;
    std::function<void()> m_completion;
    double m_startSeconds = 0;
    Scheduler::Handle m_handle = 0;
};

} // namespace kit
