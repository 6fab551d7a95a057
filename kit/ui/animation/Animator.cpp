/*
 * Runs property animations in groups. animate reads each change's start value, drops any older
 * track of the same target and key, and stores a group. A scheduler ticker then interpolates every
 * track by the group's timing function until the fraction runs out; at that point the end value is
 * applied and the completion is told whether all tracks ran to their end. Completions that cannot
 * run at once are owed and paid from a zero-delay scheduler call. finishNow, registered with
 * Motions, ends every group that has an end and pays what is owed.
 */
#include "kit/ui/animation/Animator.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/animation/AnimationClock.h"
#include "kit/ui/animation/Interpolator.h"
#include "kit/ui/animation/Motions.h"
#include "kit/ui/animation/TimingFunction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

namespace {

constexpr double kTickSeconds = 1.0 / 60.0;
// Tolerance for time sums that should meet exactly (ticks add up 1/60 steps).
constexpr double kTimeEpsilon = 1e-9;

} // namespace

struct Animator::Track {
    QPointer<QObject> target;
    QByteArray key;
    QVariant from;
    QVariant to;
    AnimatedChange::Setter set;
};

struct Animator::Group {
    std::vector<Track> tracks;
    AnimationOptions options;
    TimingFunction timing;
    double startTime = 0;
    Completion completion;
    bool interrupted = false;

    bool hasAnEnd() const { return std::isfinite(totalSeconds()); }
    double passSeconds() const { return std::max(0.0, options.duration); }
    double cycleSeconds() const { return passSeconds() * (options.autoreverse ? 2 : 1); }
    double totalSeconds() const {
        // A forever-repeating group with a zero duration gets a total of 0 instead, so it ends on
        // its first tick.
        if (options.repeatForever && cycleSeconds() > 0) {
            return std::numeric_limits<double>::infinity();
        }
        // Example: duration 0.25, autoreverse and repeatCount 3 give a 0.5 s cycle and a 1.5 s
        // total; repeatCount 0 counts as 1.
        return cycleSeconds() * std::max(1, options.repeatCount);
    }

    /// The fraction of the change to show `elapsed` seconds after the delay, or nothing once
    /// the group has run its course.
    std::optional<double> fractionAt(double elapsed) const {
        // The epsilon lets the end tick, whose summed time may fall a hair short, count as the
        // end, so the exact end value lands. Since elapsed is at least 0 here, a zero total
        // returns before fmod divides by zero.
        if (elapsed >= totalSeconds() - kTimeEpsilon) {
            return std::nullopt;
        }
        const double inCycle = std::fmod(elapsed, cycleSeconds());
        const double pass = passSeconds();
        // Example: duration 0.25 with autoreverse, elapsed 0.375: inCycle 0.375 is past the pass,
        // so progress is 1 - 0.125 / 0.25 = 0.5 on the way back.
        const double progress = inCycle < pass ? inCycle / pass : 1 - (inCycle - pass) / pass;
        return timing.valueAt(progress);
    }

    /// Drops the tracks whose target is gone: the group no longer runs to its end.
    void dropDeadTracks() {
        const auto dead = std::remove_if(tracks.begin(), tracks.end(),
                                         [](const Track& track) { return track.target.isNull(); });
        if (dead != tracks.end()) {
            tracks.erase(dead, tracks.end());
            interrupted = true;
        }
    }

    void applyEnd() {
        for (Track& track : tracks) {
            if (track.target) {
                // An autoreversing group ends on its start value.
                track.set(options.autoreverse ? track.from : track.to);
            }
        }
    }
};

Animator& Animator::shared() {
    return kit::shared<Animator>();
}

Animator::Animator() = default;

// Pending scheduler calls are bound to this object and die with it.
Animator::~Animator() = default;

void Animator::animate(const AnimationOptions& options, std::vector<AnimatedChange> changes,
                       Completion completion) {
    auto group = std::make_unique<Group>();
    group->options = options;
    group->timing = TimingFunction::forOptions(options);
    group->startTime = AnimationClock::now();
    group->completion = std::move(completion);
    for (AnimatedChange& change : changes) {
        // Changes without a live target or a setter are skipped.
        if (!change.target || !change.set) {
            continue;
        }
        QObject* target = change.target.data();
        const QByteArray key = change.key;
        // The group being built is not in m_groups yet, so only older animations of this target
        // and key are cut; a group left empty owes its completion with false.
        removeTracks([&](const Track& track) { return track.target == target && track.key == key; });
        // Without a getter the track starts at its end value and holds it.
        const QVariant from = change.get ? change.get() : change.to;
        group->tracks.push_back({change.target, key, from, change.to, std::move(change.set)});
    }
    if (group->tracks.empty()) {
        // With nothing to animate, the completion is still deferred and never runs inside this
        // call.
        completeLater(std::move(group->completion), true);
    } else {
        // Example: a delay of 0.1 and a total of 0.5 schedule the extra tick at 0.6 s.
        const double endsIn = options.delay + group->totalSeconds();
        m_groups.push_back(std::move(group));
        startTicking();
        if (std::isfinite(endsIn)) {
            // A tick exactly at the end, so the final value lands when time reaches it.
            Scheduler::shared().after(endsIn, this, [this] { tick(); });
        }
    }
    Motions::started(this, [this] { return finishNow(); });
}

void Animator::cancelAll(QObject* target) {
    removeTracks([target](const Track& track) { return track.target == target; });
    stopTickingWhenIdle();
}

void Animator::cancel(QObject* target, const QByteArray& key) {
    removeTracks([&](const Track& track) { return track.target == target && track.key == key; });
    stopTickingWhenIdle();
}

bool Animator::isAnimating(const QObject* target, const QByteArray& key) const {
    return std::any_of(m_groups.begin(), m_groups.end(), [&](const std::unique_ptr<Group>& group) {
        return std::any_of(group->tracks.begin(), group->tracks.end(), [&](const Track& track) {
            // An empty key matches any key on the target.
            return track.target == target && (key.isEmpty() || track.key == key);
        });
    });
}

std::optional<QVariant> Animator::destination(const QObject* target, const QByteArray& key) const {
    for (const std::unique_ptr<Group>& group : m_groups) {
        for (const Track& track : group->tracks) {
            if (track.target == target && track.key == key) {
                // The value the property settles on, which for autoreverse is the start value.
                return group->options.autoreverse ? track.from : track.to;
            }
        }
    }
    return std::nullopt;
}

void Animator::removeTracks(const std::function<bool(const Track&)>& matches) {
    for (auto it = m_groups.begin(); it != m_groups.end();) {
        Group& group = **it;
        const auto removed = std::remove_if(group.tracks.begin(), group.tracks.end(), matches);
        if (removed != group.tracks.end()) {
            group.tracks.erase(removed, group.tracks.end());
            group.interrupted = true;
        }
        if (group.tracks.empty()) {
            // Deferred so that a caller such as animate is not re-entered by a completion in the
            // middle of its loop.
            completeLater(std::move(group.completion), false);
            it = m_groups.erase(it);
        } else {
            ++it;
        }
    }
}

void Animator::tick() {
    const double now = AnimationClock::now();
    std::vector<std::unique_ptr<Group>> ended;
    // Indexed loop: an ended group is erased without advancing the index.
    for (std::size_t index = 0; index < m_groups.size();) {
        Group& group = *m_groups[index];
        // If every target is gone, the group falls through to the end branch and completes with
        // false.
        group.dropDeadTracks();
        const double elapsed = now - group.startTime - group.options.delay;
        // Still in its delay: nothing is set, so the properties keep their current values.
        if (!group.tracks.empty() && elapsed < 0) {
            ++index;
            continue;
        }
        const std::optional<double> fraction =
            group.tracks.empty() ? std::nullopt : group.fractionAt(elapsed);
        if (fraction) {
            for (Track& track : group.tracks) {
                track.set(Interpolator::interpolate(track.from, track.to, *fraction));
            }
            ++index;
            continue;
        }
        group.applyEnd();
        ended.push_back(std::move(m_groups[index]));
        m_groups.erase(m_groups.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // A completion that starts an animation restarts the ticker through startTicking.
    stopTickingWhenIdle();
    // Completions run last: they may start new animations.
    for (const std::unique_ptr<Group>& group : ended) {
        if (group->completion) {
            group->completion(!group->interrupted);
        }
    }
}

void Animator::completeLater(Completion completion, bool finished) {
    if (!completion) {
        return;
    }
    // Fresh ids keep each owed completion apart, so finishNow can cancel its call and pay it.
    const quint64 id = ++m_lastOwed;
    Owed& owed = m_owed[id];
    owed.completion = std::move(completion);
    owed.finished = finished;
    owed.call = Scheduler::shared().after(0, this, [this, id] { payOwed(id); });
}

void Animator::payOwed(quint64 id) {
    const auto owed = m_owed.find(id);
    if (owed == m_owed.end()) {
        return;
    }
    // The entry is moved out and erased before the call, so a completion that owes again or calls
    // finishNow never meets it.
    const Owed paid = std::move(owed->second);
    m_owed.erase(owed);
    paid.completion(paid.finished);
}

bool Animator::finishNow() {
    std::vector<std::unique_ptr<Group>> ended;
    for (auto it = m_groups.begin(); it != m_groups.end();) {
        if ((*it)->hasAnEnd()) {
            ended.push_back(std::move(*it));
            it = m_groups.erase(it);
        } else {
            ++it;
        }
    }
    stopTickingWhenIdle();
    for (const std::unique_ptr<Group>& group : ended) {
        // Dead tracks mark the group interrupted, so its completion reports false.
        group->dropDeadTracks();
        group->applyEnd();
    }
    // Completions run last, in the order the groups started: they may start new animations,
    // which (the application ending) end in the call that starts them.
    for (const std::unique_ptr<Group>& group : ended) {
        if (group->completion) {
            group->completion(!group->interrupted);
        }
    }
    // What is owed now; what these completions leave owed is paid on the next call.
    std::vector<quint64> owed;
    // Ids are gathered first because payOwed erases from m_owed; their scheduled calls are
    // cancelled because they are paid here.
    for (const auto& [id, completion] : m_owed) {
        Scheduler::shared().cancel(completion.call);
        owed.push_back(id);
    }
    for (const quint64 id : owed) {
        payOwed(id);
    }
    return !ended.empty() || !owed.empty();
}

void Animator::startTicking() {
    // Restarts only when no ticker is pending, so two tickers never run at once.
    if (m_ticker == 0 || !Scheduler::shared().isPending(m_ticker)) {
        m_ticker = Scheduler::shared().every(kTickSeconds, this, [this] { tick(); });
    }
}

void Animator::stopTickingWhenIdle() {
    // A group that repeats forever keeps the ticker running.
    if (m_groups.empty() && m_ticker != 0) {
        Scheduler::shared().cancel(m_ticker);
        m_ticker = 0;
    }
}

} // namespace kit
