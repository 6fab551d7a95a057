#pragma once

#include <functional>
#include <memory>

namespace kit {

class ViewController;

/// Runs presentations and dismissals between a presenter (a screen's outermost container) and
/// the chain of screens it presents. One transition runs at a time per presenter; a request that
/// arrives meanwhile waits for it, and one that then starts no transition (nothing left to
/// dismiss, a refused present) hands the turn on to the next.
///
/// Full-screen: the presenter disappears while the presented screen covers it from the bottom.
/// Custom: the transitioning delegate's animator places the presented screen, with or without
/// animation (then in no time), and the presenter gets no calls. Dismissing removes the
/// presented screen and everything it presents; only the top one animates, and each screen on
/// screen gets its disappearance calls. A dismissal's completion always runs: also when,
/// having waited for another transition, it finds nothing left to dismiss.
///
/// While the application ends (`Motions::endsAtOnce`) no screen is presented: a present asked
/// for then (or waiting for its turn until then) is refused, so a screen that an answer brings
/// up sends nothing of its own (the code screen would ask for a code). A dismissal runs without
/// animation: nothing is drawn any more, and its completion (which may carry on a passenger's
/// change) runs at once, as does the revealed screen's appearance. A transition under way when
/// the end comes is finished at once with the other `Motions`.
class Presentation {
public:
    static void present(const std::shared_ptr<ViewController>& presenter,
                        const std::shared_ptr<ViewController>& presented, bool animated,
                        std::function<void()> completion);
    static void dismiss(const std::shared_ptr<ViewController>& presenter, bool animated,
                        std::function<void()> completion);

private:
    static bool deferIfBusy(const std::shared_ptr<ViewController>& presenter,
                            std::function<void(const std::shared_ptr<ViewController>&)> request);
    static void finished(const std::shared_ptr<ViewController>& presenter);
    static void detachView(ViewController& viewController);
};

} // namespace kit
