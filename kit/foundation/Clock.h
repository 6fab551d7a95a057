#pragma once

#include <QDateTime>

namespace kit {

/// The one source of "now". Runs on the system clock unless a test freezes it; a frozen clock
/// moves only when it is set or advanced (the virtual scheduler advances it).
class Clock {
public:
    /// The current time, in UTC.
    static QDateTime now();
    /// Seconds since the Unix epoch, with milliseconds.
    static double secondsSinceEpoch();

    /// Freezes the clock at `time`.
    static void setNow(const QDateTime& time);
    /// Moves a frozen clock forward; freezes a running one at now + seconds.
    static void advance(double seconds);
    /// Returns to the system clock.
    static void useSystemTime();
    static bool isFrozen();
};

} // namespace kit
