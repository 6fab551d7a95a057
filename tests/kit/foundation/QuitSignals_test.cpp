#include "kit/foundation/QuitSignals.h"
#include "support/TestSupport.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

/// The handler the process has for `signal` now.
void (*handlerOf(int signal))(int) {
    struct sigaction current = {};
    ::sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

void handlerBefore(int) {}

void install(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

} // namespace

// Each signal that asks the application to end is told on the event loop, with its number; the
// handling before is back once the watcher goes.
TEST(QuitSignals, EachSignalIsToldOnTheEventLoop) {
    for (const int signal : kit::QuitSignals::signalsAsked()) {
        SCOPED_TRACE(signal);
        install(signal, handlerBefore);
        int told = 0;
        {
            kit::QuitSignals quitSignals;
            QObject::connect(&quitSignals, &kit::QuitSignals::quitRequested,
                             [&](int asked) { told = asked; });
            ASSERT_EQ(::raise(signal), 0);
            EXPECT_EQ(told, 0) << "told in the handler itself";
            ASSERT_TRUE(testsupport::waitFor([&] { return quitSignals.isRequested(); }));
            EXPECT_EQ(told, signal);
        }
        EXPECT_EQ(handlerOf(signal), &handlerBefore);
        install(signal, SIG_DFL);
    }
}

// A signal the process was started with ignored (nohup, a script's background command) stays
// ignored.
TEST(QuitSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    install(SIGHUP, SIG_IGN);
    {
        kit::QuitSignals quitSignals;
        EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
        EXPECT_NE(handlerOf(SIGTERM), SIG_IGN);
        ::raise(SIGHUP);
        testsupport::processEvents();
        EXPECT_FALSE(quitSignals.isRequested());
    }
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    install(SIGHUP, SIG_DFL);
}

// Once one signal has been taken, the next one (of another kind too) ends the process at once, as
// it would without the watcher.
TEST(QuitSignalsDeathTest, TheSignalAfterTheOneTakenEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            kit::QuitSignals quitSignals;
            ::raise(SIGINT);
            if (!testsupport::waitFor([&] { return quitSignals.isRequested(); })) {
                ::_exit(3);
            }
            ::raise(SIGTERM);
            ::_exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}
