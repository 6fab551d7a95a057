/*
 * Drives two axis motions by time. start records the clock, and a scheduler ticker calls tick each
 * interval. moveTo evaluates both axes at the elapsed time, hands the offset to the step callback,
 * and ends the motion once both axes report finished. stop cancels the ticker and drops both
 * callbacks, so finished runs only from moveTo.
 */
#include "kit/ui/scroll/ScrollMotion.h"

#include "kit/ui/animation/AnimationClock.h"
#include "kit/ui/animation/Motions.h"

namespace kit {

namespace {

// Long past the time any motion takes to come to rest.
constexpr double kAtRestSeconds = 3600;

} // namespace

ScrollMotion::ScrollMotion(QObject* parent) : QObject(parent) {}

ScrollMotion::~ScrollMotion() {
    stop();
}

void ScrollMotion::start(ScrollAxisMotion horizontal, ScrollAxisMotion vertical, Step step,
                         std::function<void()> finished) {
    // Replacing a running motion ends it first, so its ticker is cancelled and Motions hears of
    // its end before the new one registers.
    stop();
    m_horizontal = horizontal;
    m_vertical = vertical;
    m_step = std::move(step);
    m_finished = std::move(finished);
    m_startSeconds = AnimationClock::now();
    m_ticker = Scheduler::shared().every(kTickInterval, this, [this] { tick(); });
    // At the application's end this jumps to a time long past rest, so the axes report their final
    // positions. It returns whether the motion was still running beforehand.
    Motions::started(this, [this] {
        const bool running = isRunning();
        moveTo(kAtRestSeconds);
        return running;
    });
}

void ScrollMotion::stop() {
    // Only a running motion has a ticker to cancel and a Motions registration to end, so a second
    // stop only clears the callbacks.
    if (m_ticker != 0) {
        Scheduler::shared().cancel(m_ticker);
        m_ticker = 0;
        Motions::ended(this);
    }
    m_step = nullptr;
    m_finished = nullptr;
}

QPointF ScrollMotion::restingOffset() const {
    return {m_horizontal.restingPosition(), m_vertical.restingPosition()};
}

void ScrollMotion::tick() {
    moveTo(AnimationClock::now() - m_startSeconds);
}

void ScrollMotion::moveTo(double t) {
    const QPointF offset(m_horizontal.positionAt(t), m_vertical.positionAt(t));
    const bool done = m_horizontal.isFinished() && m_vertical.isFinished();
    // Keep the callbacks: the step may start a new motion or stop this one.
    Step step = m_step;
    std::function<void()> finished = m_finished;
    // Stopping before the step runs means a motion that the step itself starts is not cancelled
    // afterwards.
    if (done) {
        stop();
    }
    if (step) {
        step(offset);
    }
    if (done && finished) {
        finished();
    }
}

} // namespace kit
