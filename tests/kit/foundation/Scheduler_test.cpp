/*
 * Tests kit::Scheduler: the shared instance, driven by testsupport::virtualTime().advance, and
 * RealScheduler, which fires on the Qt event loop. Callbacks are set with after (once) or every
 * (repeating), in seconds, each tied to a context QObject. The returned Handle is what cancel and
 * isPending take. Destroying the context removes the callback, and callbacks may schedule or
 * cancel others while they run.
 */
#include "kit/foundation/Clock.h"
#include "kit/foundation/Scheduler.h"
#include "support/TestSupport.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

using testsupport::virtualTime;

TEST(VirtualScheduler, RunsDueCallbacksInTimeOrderAndMovesTheClock) {
    QObject context;
    QStringList calls;
    const QDateTime start = kit::Clock::now();
    auto& scheduler = kit::Scheduler::shared();
    scheduler.after(2, &context,
                    [&] { calls << QStringLiteral("b@%1").arg(start.secsTo(kit::Clock::now())); });
    scheduler.after(1, &context,
                    [&] { calls << QStringLiteral("a@%1").arg(start.secsTo(kit::Clock::now())); });
    scheduler.after(2, &context, [&] { calls << QStringLiteral("c"); });

    // At 1.5 s only the 1 s callback is due, and it reads the clock as 1. Time therefore steps to
    // each due time rather than jumping to the end of the advance.
    virtualTime().advance(1.5);
    EXPECT_EQ(calls, QStringList({"a@1"}));
    virtualTime().advance(0.5);
    // b and c are both due at 2 s and run in the order they were scheduled. A callback due exactly
    // at the end of an advance runs.
    EXPECT_EQ(calls, QStringList({"a@1", "b@2", "c"}));
    EXPECT_EQ(start.secsTo(kit::Clock::now()), 2);
    // Fired one-shot callbacks leave nothing pending.
    EXPECT_EQ(virtualTime().pendingCount(), 0);
}

TEST(VirtualScheduler, RepeatsUntilCancelled) {
    QObject context;
    int ticks = 0;
    auto& scheduler = kit::Scheduler::shared();
    const auto handle = scheduler.every(5, &context, [&] { ++ticks; });
    virtualTime().advance(20);
    // Due at 5, 10, 15 and 20: four ticks in 20 seconds.
    EXPECT_EQ(ticks, 4);
    scheduler.cancel(handle);
    EXPECT_FALSE(scheduler.isPending(handle));
    virtualTime().advance(20);
    EXPECT_EQ(ticks, 4);
}

TEST(VirtualScheduler, DropsCallbacksWhoseContextDied) {
    int calls = 0;
    auto context = std::make_unique<QObject>();
    const auto handle = kit::Scheduler::shared().after(1, context.get(), [&] { ++calls; });
    context.reset();
    // Destroying the context removes the entry at once, not only when it would fire.
    EXPECT_FALSE(kit::Scheduler::shared().isPending(handle));
    virtualTime().advance(5);
    EXPECT_EQ(calls, 0);
}

TEST(VirtualScheduler, CallbacksMayScheduleAndCancel) {
    QObject context;
    QStringList calls;
    auto& scheduler = kit::Scheduler::shared();
    kit::Scheduler::Handle later = 0;
    // At 1 s this schedules "chained" for 2 s and cancels "later", due at 1.5 s, before that one
    // fires. An advance of 3 covers both times.
    scheduler.after(1, &context, [&] {
        calls << "first";
        scheduler.after(1, &context, [&] { calls << "chained"; });
        scheduler.cancel(later);
    });
    later = scheduler.after(1.5, &context, [&] { calls << "cancelled"; });
    virtualTime().advance(3);
    EXPECT_EQ(calls, QStringList({"first", "chained"}));
}

// A zero interval is due again at the same moment. The test requires 1 to 10 ticks in 0.01 s, so
// repeats must not run endlessly within one instant.
TEST(VirtualScheduler, ZeroIntervalRepeatCannotSpinForever) {
    QObject context;
    int ticks = 0;
    kit::Scheduler::shared().every(0, &context, [&] { ++ticks; });
    virtualTime().advance(0.01);
    EXPECT_GT(ticks, 0);
    EXPECT_LE(ticks, 10);
}

TEST(RealScheduler, FiresOnTheEventLoopAndHonoursCancel) {
    kit::RealScheduler scheduler;
    QObject context;
    bool fired = false;
    bool cancelledFired = false;
    // Even a zero delay fires later on the event loop, not inside after, which is why waitFor
    // spins the loop.
    scheduler.after(0, &context, [&] { fired = true; });
    const auto cancelled = scheduler.after(0, &context, [&] { cancelledFired = true; });
    scheduler.cancel(cancelled);
    ASSERT_TRUE(testsupport::waitFor([&] { return fired; }));
    // One more turn, so the cancelled timer would have had its chance to fire.
    testsupport::processEvents();
    EXPECT_FALSE(cancelledFired);
}

TEST(RealScheduler, ContextDestructionCancels) {
    kit::RealScheduler scheduler;
    bool fired = false;
    auto context = std::make_unique<QObject>();
    const auto handle = scheduler.after(0, context.get(), [&] { fired = true; });
    context.reset();
    EXPECT_FALSE(scheduler.isPending(handle));
    QObject marker;
    bool markerFired = false;
    // Once this later callback has run, the event loop has had its turn for the first one, so
    // fired staying false shows it was dropped.
    scheduler.after(0, &marker, [&] { markerFired = true; });
    ASSERT_TRUE(testsupport::waitFor([&] { return markerFired; }));
    EXPECT_FALSE(fired);
}

// A cancelled or fired timer waits for its deferred deletion and can outlive its scheduler: the
// end of its context must not reach the scheduler then (the sanitized build reports the use
// after free that this once was).
TEST(RealScheduler, AContextEndingAfterTheSchedulerReachesNothing) {
    // The context is made first so that it can outlive the scheduler.
    auto context = std::make_unique<QObject>();
    auto scheduler = std::make_unique<kit::RealScheduler>();
    scheduler->cancel(scheduler->after(10, context.get(), [] {}));
    scheduler.reset(); // before the cancelled timer's deferred deletion
    context.reset();
    // Runs the cancelled timer's deferred deletion after both the scheduler and the context are
    // gone.
    testsupport::processEvents();
}

TEST(VirtualScheduler, ManySmallStepsMoveTheClockExactly) {
    QObject context;
    const QDateTime start = kit::Clock::now();
    // Sixty repeats of 1/60 s must land the clock on exactly 1000 ms, so rounding in each step
    // must not add up.
    kit::Scheduler::shared().every(1.0 / 60.0, &context, [] {});
    virtualTime().advance(1.0);
    EXPECT_EQ(start.msecsTo(kit::Clock::now()), 1000);
}
