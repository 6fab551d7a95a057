#pragma once

#include <QObject>
#include <functional>

namespace kit {

/// What moves on screen over time, on the scheduler's ticks, and carries something on when it
/// ends: the `Animator`'s groups (a dialog's slide, a snapshot transition, a fade), each
/// `TransitionTimeline` (full-screen presentations and dismissals, navigation pushes and pops)
/// and a scroll view's own motion.
///
/// One rule for the application's end (`PassengerChanges::isEnding`), whatever runs the motion:
/// what is running when the end comes is brought to its end at once, its completion run as
/// finished (`finishAll`, the end's first step), and a motion that starts during the end takes
/// no time: it ends, its completion run, in the call that starts it (or, when a completion that
/// the end runs starts it, right after that completion). Nothing is drawn any more and the end
/// runs no clock, so what a completion carries on (a closing screen that tells its delegate,
/// which sends the change the screen was for) starts within the end, which waits for it as for
/// any change of the passenger's.
class Motions {
public:
    /// Brings one running motion to its end at once, its completion run as finished; says
    /// whether anything of it was left to end.
    using FinishNow = std::function<bool()>;

    /// `motion` runs from now until `ended`, or until it is destroyed; a motion that stays
    /// registered between its runs (the Animator) tells each start again. While the application
    /// ends, what runs is brought to its end at once (`finishAll`).
    static void started(QObject* motion, FinishNow finishNow);
    static void ended(const QObject* motion);

    /// Ends every running motion, then those that their completions started, round after round
    /// until none is left. A motion without an end (a spinner's turn) keeps running. Completions
    /// that keep starting motions (a pulse that starts itself again) are cut short after
    /// `kRounds` rounds, told on the console. Called while it runs, it leaves what was started
    /// to its next round.
    static void finishAll();
    static constexpr int kRounds = 100;

    /// Whether a motion that starts now takes no time: the application ends.
    static bool endsAtOnce();
};

} // namespace kit
