// The stand-in's watcher of stop signals, in the test's own process: what a signal that comes
// after the watcher has gone does (the process test cannot time a signal into its last steps).
#include "sim/StopSignals.h"
#include "support/TestSupport.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

// Once asked to stop, a hang-up that comes as the stand-in takes its last steps, after the
// watcher has gone, ends nothing: a closed terminal's second SIGHUP never cuts the end short.
TEST(StopSignalsDeathTest, OnceAStopWasAskedAHangUpAfterTheWatcherHasGoneEndsNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::signal(SIGHUP, SIG_DFL);
            {
                sim::StopSignals stopSignals;
                bool asked = false;
                QObject::connect(&stopSignals, &sim::StopSignals::stopRequested, [&] { asked = true; });
                ::raise(SIGHUP);
                if (!testsupport::waitFor([&] { return asked; })) {
                    ::_exit(3);
                }
            }
            ::raise(SIGHUP);
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
