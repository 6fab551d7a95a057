#pragma once

namespace kit {

/// Seconds on the animation time line: the virtual scheduler's elapsed time in tests, so a
/// tick sees exactly the time it was due; the clock otherwise.
class AnimationClock {
public:
    static double now();
};

} // namespace kit
