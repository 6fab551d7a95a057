/*
 * Keeps an optional frozen UTC moment in process-shared state. now() returns that moment while it
 * is set, and the system's UTC time otherwise; setNow and advance freeze the clock, and
 * useSystemTime clears the moment.
 */
#include "kit/foundation/Clock.h"

#include "kit/foundation/SharedRegistry.h"

#include <QTimeZone>
#include <cmath>
#include <optional>

namespace kit {

namespace {

struct ClockState {
    std::optional<QDateTime> frozen;
};

ClockState& state() {
    return shared<ClockState>();
}

} // namespace

QDateTime Clock::now() {
    if (state().frozen) {
        return *state().frozen;
    }
    return QDateTime::currentDateTimeUtc();
}

double Clock::secondsSinceEpoch() {
    return static_cast<double>(now().toMSecsSinceEpoch()) / 1000.0;
}

void Clock::setNow(const QDateTime& time) {
    state().frozen = time.toTimeZone(QTimeZone::utc());
}

void Clock::advance(double seconds) {
    // Rounds to whole milliseconds, so 1.2345 s becomes 1235 ms. Starting from now() means an
    // unfrozen clock becomes frozen at system time plus the step.
    const qint64 milliseconds = static_cast<qint64>(std::llround(seconds * 1000.0));
    state().frozen = now().addMSecs(milliseconds);
}

void Clock::useSystemTime() {
    state().frozen.reset();
}

bool Clock::isFrozen() {
    return state().frozen.has_value();
}

} // namespace kit
