#pragma once

#include "kit/foundation/Scheduler.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

/// Moves properties of views and constraints over time. Every tick runs through the shared
/// Scheduler (60 a second), and time comes from the AnimationClock, so in tests virtual time
/// drives animations and can stop them half-way.
///
/// The changes of one `animate` call form a group with one completion, told whether every
/// change ran to its end. Starting an animation of a property that is already animating takes
/// that property over from its current value; the group that lost it completes with
/// `finished = false`. Completions of interrupted or cancelled groups run on the next
/// scheduler turn, never inside the call that interrupted them.
class Animator : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(bool finished)>;

    static Animator& shared();

    Animator();
    ~Animator() override;

    void animate(const AnimationOptions& options, std::vector<AnimatedChange> changes,
                 Completion completion = {});
    /// Stops every animation of `target` where it stands; their groups finish with false.
    void cancelAll(QObject* target);
    /// Stops the animation of one property of `target` where it stands.
    void cancel(QObject* target, const QByteArray& key);

    bool isAnimating(const QObject* target, const QByteArray& key = {}) const;
    /// Where the running animation of one property of `target` leaves it; none when none runs.
    std::optional<QVariant> destination(const QObject* target, const QByteArray& key) const;
    int runningCount() const { return static_cast<int>(m_groups.size()); }

private:
    struct Track;
    struct Group;

    void tick();
    void removeTracks(const std::function<bool(const Track&)>& matches);
    void completeLater(Completion completion, bool finished);
    void startTicking();
    void stopTickingWhenIdle();

    std::vector<std::unique_ptr<Group>> m_groups;
    Scheduler::Handle m_ticker = 0;
};

} // namespace kit
