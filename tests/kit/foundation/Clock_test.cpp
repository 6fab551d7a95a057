/*
 * Checks that the clock can be frozen at a set instant, moves only through explicit calls and can
 * return to system time. It also checks that the shared registry makes one instance per type until
 * reset destroys them.
 */
#include "kit/foundation/Clock.h"
#include "kit/foundation/SharedRegistry.h"

#include <QTimeZone>
#include <gtest/gtest.h>

TEST(Clock, FrozenClockMovesOnlyWhenSetOrAdvanced) {
    const QDateTime fixed(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc());
    kit::Clock::setNow(fixed);
    EXPECT_EQ(kit::Clock::now(), fixed);
    // 90.5 seconds is 90500 milliseconds, and secondsSinceEpoch keeps the half second as a
    // fraction.
    kit::Clock::advance(90.5);
    EXPECT_EQ(kit::Clock::now(), fixed.addMSecs(90500));
    EXPECT_DOUBLE_EQ(kit::Clock::secondsSinceEpoch(), fixed.toSecsSinceEpoch() + 90.5);
}

TEST(Clock, SystemTimeWhenNotFrozen) {
    kit::Clock::useSystemTime();
    EXPECT_FALSE(kit::Clock::isFrozen());
    // Allows up to five seconds between the two reads.
    EXPECT_LE(qAbs(kit::Clock::now().secsTo(QDateTime::currentDateTimeUtc())), 5);
}

namespace {
struct Counter {
    // Counts live instances, so creation and destruction by the registry can be observed.
    static inline int alive = 0;
    Counter() { ++alive; }
    ~Counter() { --alive; }
};
} // namespace

TEST(SharedRegistry, CreatesOnceAndResetDestroys) {
    auto& registry = kit::SharedRegistry::instance();
    Counter& first = kit::shared<Counter>();
    EXPECT_EQ(&first, &kit::shared<Counter>());
    EXPECT_EQ(Counter::alive, 1);
    registry.reset();
    EXPECT_EQ(Counter::alive, 0);
    EXPECT_FALSE(registry.contains<Counter>());
}
