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

// Each signal that asks the application to end is told on the event loop, with its number. A
// watcher that took none puts the handling before back when it goes; once one was taken, the
// process is ending: a hang-up is ignored from then on, SIGINT and SIGTERM are handled by default.
TEST(QuitSignals, EachSignalIsToldOnTheEventLoop) {
    for (const int signal : kit::QuitSignals::signalsAsked()) {
        SCOPED_TRACE(signal);
        install(signal, handlerBefore);
        { kit::QuitSignals quitSignals; }
        EXPECT_EQ(handlerOf(signal), &handlerBefore) << "put back by a watcher that took nothing";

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
        for (const int other : kit::QuitSignals::signalsAsked()) {
            EXPECT_EQ(handlerOf(other), other == SIGHUP ? SIG_IGN : SIG_DFL) << other;
        }
        for (const int other : kit::QuitSignals::signalsAsked()) {
            install(other, SIG_DFL);
        }
    }
}

// A closed terminal sends SIGHUP twice, a few milliseconds apart: however many arrive, before the
// event loop read the first or after it, they are one request, and none ends the process.
TEST(QuitSignalsDeathTest, AHangUpIsOneRequestHoweverOftenItArrives) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int requests = 0;
            {
                kit::QuitSignals quitSignals;
                QObject::connect(&quitSignals, &kit::QuitSignals::quitRequested, [&] { ++requests; });
                ::raise(SIGHUP);
                ::raise(SIGHUP);
                if (!testsupport::waitFor([&] { return quitSignals.isRequested(); })) {
                    ::_exit(3);
                }
                ::raise(SIGHUP);
                testsupport::processEvents();
            }
            // The watcher is gone, as at the end of the application: a late one still changes nothing.
            ::raise(SIGHUP);
            ::_exit(requests == 1 ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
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

// Once one signal has been taken, the next SIGINT or SIGTERM ends the process at once, as it would
// without the watcher: a person who asks again wants it to end now, also after a hang-up.
TEST(QuitSignalsDeathTest, ASigintOrSigtermAfterTheOneTakenEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        int taken;
        int next;
    } cases[] = {{SIGINT, SIGTERM}, {SIGTERM, SIGINT}, {SIGHUP, SIGTERM}, {SIGHUP, SIGINT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken);
        EXPECT_EXIT(
            {
                kit::QuitSignals quitSignals;
                ::raise(c.taken);
                if (!testsupport::waitFor([&] { return quitSignals.isRequested(); })) {
                    ::_exit(3);
                }
                ::raise(c.next);
                ::_exit(0);
            },
            ::testing::KilledBySignal(c.next), "");
    }
}
