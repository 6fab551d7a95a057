#pragma once

#include "kit/foundation/Scheduler.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"

#include <QObject>
#include <functional>
#include <map>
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
///
/// The Animator is one of the `Motions`: when the application ends, every group that has an end
/// ends at once, its values set to their ends and its completion run (with the completions still
/// owed to interrupted groups); a group started during the end ends at once too. Groups that
/// repeat for ever have no end and keep running.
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

    /// A completion owed to an interrupted or cancelled group, due on the next scheduler turn.
    struct Owed {
        Completion completion;
        bool finished = false;
        Scheduler::Handle call = 0;
    };

    void tick();
    void removeTracks(const std::function<bool(const Track&)>& matches);
    void completeLater(Completion completion, bool finished);
    void payOwed(quint64 id);
    /// Every group with an end ends now, then the owed completions run; false when there was
    /// nothing to end or pay.
    bool finishNow();
    void startTicking();
    void stopTickingWhenIdle();

    std::vector<std::unique_ptr<Group>> m_groups;
    /// In the order they became owed.
    std::map<quint64, Owed> m_owed;
    quint64 m_lastOwed = 0;
    Scheduler::Handle m_ticker = 0;
};

} // namespace kit
