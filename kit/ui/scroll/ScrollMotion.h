#pragma once

#include "kit/foundation/Scheduler.h"
#include "kit/ui/scroll/ScrollAxisMotion.h"

#include <QObject>
#include <QPointF>
#include <functional>

namespace kit {

/// Runs the two axis motions of a scroll view on the shared scheduler's animation ticks,
/// reading the time from the clock, and reports each new offset until both axes rest. A motion
/// is one of the `Motions`: the application's end brings it to rest at once (its `finished`
/// runs), and one started during the end comes to rest at once.
class ScrollMotion : public QObject {
    Q_OBJECT
public:
    static constexpr double kTickInterval = 1.0 / 60.0;

    using Step = std::function<void(QPointF offset)>;

    explicit ScrollMotion(QObject* parent = nullptr);
    ~ScrollMotion() override;

    /// Starts moving (replacing a running motion): `step` receives every new offset, then
    /// `finished` runs once both axes rest.
    void start(ScrollAxisMotion horizontal, ScrollAxisMotion vertical, Step step,
               std::function<void()> finished);
    /// Stops where the motion stands, without calling `finished`.
    void stop();
    bool isRunning() const { return m_ticker != 0; }
    /// Where the motion will come to rest.
    QPointF restingOffset() const;

private:
    void tick();
    /// Moves to where the motion stands `t` seconds after it began; at rest, it ends.
    void moveTo(double t);

    ScrollAxisMotion m_horizontal;
    ScrollAxisMotion m_vertical;
    Step m_step;
    std::function<void()> m_finished;
    double m_startSeconds = 0;
    Scheduler::Handle m_ticker = 0;
};

} // namespace kit
