/*
 * Reads animation time: the shared scheduler's elapsed seconds when it is a VirtualScheduler,
 * otherwise wall-clock seconds since the epoch.
 */
#include "kit/ui/animation/AnimationClock.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Scheduler.h"

namespace kit {

double AnimationClock::now() {
    if (const auto* virtualTime = dynamic_cast<const VirtualScheduler*>(&Scheduler::shared())) {
        return virtualTime->elapsed();
    }
    return Clock::secondsSinceEpoch();
}

} // namespace kit
