/*
 * Runs a timed transition. `start` reports progress 0, then either finishes at once for a zero
 * duration or ticks every 1/60 second on the shared scheduler, reporting eased progress read from
 * the clock. `finish` cancels the tick, reports progress 1, runs the completion and queues the
 * timeline's deletion.
 */
#include "kit/ui/TransitionTimeline.h"

#include "kit/foundation/Clock.h"
#include "kit/ui/animation/Motions.h"

#include <algorithm>

namespace kit {

namespace {

// Clock readings have millisecond steps; a transition this close to its end is finished.
constexpr double kEndToleranceSeconds = 0.0005;

} // namespace

QPointer<TransitionTimeline> TransitionTimeline::run(QObject* context, double durationSeconds,
                                                     QEasingCurve curve, Step step,
                                                     std::function<void()> completion) {
    auto* timeline = new TransitionTimeline(context, durationSeconds, std::move(curve), std::move(step),
                                            std::move(completion));
    QPointer<TransitionTimeline> result(timeline);
    timeline->start();
    return result;
}

TransitionTimeline::TransitionTimeline(QObject* context, double durationSeconds, QEasingCurve curve,
                                       Step step, std::function<void()> completion)
    : QObject(context), m_duration(std::max(0.0, durationSeconds)), m_curve(std::move(curve)),
      m_step(std::move(step)), m_completion(std::move(completion)) {}

void TransitionTimeline::start() {
    m_startSeconds = Clock::secondsSinceEpoch();
    if (m_step) {
        m_step(0);
    }
    if (m_duration <= 0) {
        finish();
        return;
    }
    m_handle = Scheduler::shared().every(kTickInterval, this, [this] { tick(); });
    // When the application ends, `Motions` calls this to finish at once; it answers whether the
    // timeline was still running.
    Motions::started(this, [this] {
        const bool running = isRunning();
        finishNow();
        return running;
    });
}

void TransitionTimeline::tick() {
    const double elapsed = Clock::secondsSinceEpoch() - m_startSeconds;
    // Example: with a duration of 0.3 s, an elapsed 0.2996 s plus the 0.0005 tolerance reaches
    // 0.3, so the timeline finishes instead of stepping to progress 0.9987.
    if (elapsed + kEndToleranceSeconds >= m_duration) {
        finish();
        return;
    }
    if (m_step) {
        m_step(m_curve.valueForProgress(elapsed / m_duration));
    }
}

void TransitionTimeline::finishNow() {
    if (m_step || m_completion) {
        finish();
    }
}

void TransitionTimeline::finish() {
    // Only a ticking timeline holds a scheduler handle and a `Motions` entry; a zero-duration one
    // never registered either.
    if (m_handle != 0) {
        Scheduler::shared().cancel(m_handle);
        m_handle = 0;
        Motions::ended(this);
    }
    // Take the callbacks first: the completion may start other transitions or drop their owners.
    Step step = std::move(m_step);
    std::function<void()> completion = std::move(m_completion);
    m_step = nullptr;
    m_completion = nullptr;
    // The deletion is deferred, so the object stays valid while the last step and the completion
    // run.
    deleteLater();
    if (step) {
        step(1);
    }
    if (completion) {
        completion();
    }
}

} // namespace kit
