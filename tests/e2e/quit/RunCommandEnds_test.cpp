// The run command ended otherwise than by its window or a closed terminal: asked to end by
// SIGTERM (to its process group or to the script alone) or Ctrl-C, it ends as a closed terminal
// ends it; a hang-up while it waits for the stand-in to save leaves it waiting; killed outright,
// it leaves no stand-in behind.
#include "RunCommand.h"
#include "support/TestSupport.h"

#include <QHostAddress>
#include <QTcpServer>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>

using namespace runcommand;

class RunCommandEnds : public RunCommandTest {};

// Asked to end by SIGTERM (a logout, a service manager or `timeout` signal its process group;
// someone may signal the script alone) or by Ctrl-C at its terminal, the run ends as when its
// terminal is closed: the application ends cleanly and the run command with its status 0, the
// stand-in after it, having saved. A second Ctrl-C after the one the application took ends it at
// once, as it does when it runs alone, and the run command with its status (130: SIGINT). The
// application's clean end may take only milliseconds, so the moment is made certain by holding
// it stopped once it has taken the first, while the second is pressed.
TEST_F(RunCommandEnds, ARequestToEndEndsTheApplicationCleanlyThenTheStandIn) {
    const auto pressCtrlC = [](TerminalRun& run) {
        run.terminal().press("\x03");
        return true;
    };
    const struct {
        const char* name;
        // False when the moment it asks at has passed: the case is tried again.
        std::function<bool(TerminalRun&)> ask;
        int status;
    } cases[] = {
        {"SIGTERM to its process group", [](TerminalRun& run) { return ::kill(-run.run(), SIGTERM) == 0; },
         0},
        {"SIGTERM to the script alone", [](TerminalRun& run) { return ::kill(run.run(), SIGTERM) == 0; }, 0},
        {"Ctrl-C at its terminal", pressCtrlC, 0},
        {"Ctrl-C twice",
         [&](TerminalRun& run) {
             pressCtrlC(run);
             // Held once it has read the first: its handlers went as it read it.
             if (!stopOnceItCatchesNoneOf(run.application(), {SIGHUP, SIGINT, SIGTERM})) {
                 return false;
             }
             pressCtrlC(run);
             // Let go only once the second has reached it (the terminal sends it a moment later).
             EXPECT_TRUE(testsupport::waitFor([&] {
                 const std::optional<ProcessState> application = stateOf(run.application());
                 return !application || application->state != 'T' || application->hasPending(SIGINT);
             })) << "the second Ctrl-C did not reach the application";
             ::kill(run.application(), SIGCONT);
             return true;
         },
         128 + SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int attempt = 0;; ++attempt) {
            ASSERT_LT(attempt, 5) << "the application had ended before it could be held each time";
            TerminalRun run;
            run.startShowingItsStatus();
            if (HasFatalFailure()) {
                return;
            }
            const QString email = QStringLiteral("asked.to.end@example.com");
            ASSERT_EQ(run.registerAccount(email), 200);

            if (!c.ask(run)) {
                ASSERT_FALSE(HasFailure());
                continue;
            }
            run.expectEndedWith(c.status, {email});
            break;
        }
    }
}

// A request to end that comes while the application is still starting, before it can take one
// (its handlers not set yet): the moment is made certain by holding the application stopped,
// just started, while the request is sent. A hang-up to the run's process group (its terminal
// closed right after the run command was typed) ends the application; the run ends with its
// status, 129, and stops the stand-in after it. A SIGTERM to the script alone is passed on once
// the application can take it, and the run ends cleanly with 0. Either way the stand-in has saved.
TEST_F(RunCommandEnds, ARequestToEndAsTheApplicationStartsEndsTheRunWithTheApplication) {
    const struct {
        const char* name;
        bool wholeGroup;
        int signal;
        int status;
    } cases[] = {
        {"a hang-up to its process group", true, SIGHUP, 128 + SIGHUP},
        {"SIGTERM to the script alone", false, SIGTERM, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The application is caught before it sets its handlers; a rare slow catch tries again.
        for (int attempt = 0;; ++attempt) {
            ASSERT_LT(attempt, 5) << "the application set its handlers before it could be held each time";
            TerminalRun run;
            run.launch(TerminalRun::showingItsStatus());
            if (HasFatalFailure()) {
                return;
            }
            ASSERT_TRUE(holdStopped(run.application()));
            if (stateOf(run.application())->catches(SIGHUP)) {
                continue;
            }
            const QString email = QStringLiteral("ended.at.launch@example.com");
            ASSERT_EQ(run.registerAccount(email), 200);

            ASSERT_EQ(::kill(c.wholeGroup ? -run.run() : run.run(), c.signal), 0);
            ASSERT_TRUE(testsupport::waitFor([&] {
                const std::optional<ProcessState> script = stateOf(run.run());
                return script && !script->hasPending(c.signal);
            }));
            ASSERT_EQ(::kill(run.application(), SIGCONT), 0);

            run.expectEndedWith(c.status, {email});
            break;
        }
    }
}

// The run waits for the stand-in's end, however many signals come meanwhile: a hang-up (a closed
// terminal sends a second one) that reaches the script while the stand-in, held stopped, has yet
// to save leaves the script waiting; let go, the stand-in ends, and the run command after it with
// the application's status. A run started at once then reads what this one saved.
TEST_F(RunCommandEnds, AHangUpWhileTheRunWaitsForTheStandInLeavesItWaiting) {
    TerminalRun run;
    run.startShowingItsStatus();
    if (HasFatalFailure()) {
        return;
    }
    const QString email = QStringLiteral("held.stand-in@example.com");
    ASSERT_EQ(run.registerAccount(email), 200);
    ASSERT_TRUE(holdStopped(run.standIn()));

    // The window is closed: the application ends, and the script asks the stand-in to stop and
    // waits, asleep, for it alone.
    const std::optional<quint32> window = run.display().closableWindowOf(run.application());
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(run.display().close(*window));
    const auto waitsForTheStandIn = [&] {
        const std::optional<ProcessState> script = stateOf(run.run());
        const auto children = childrenOf(run.run());
        return script && script->state == 'S' && !script->hasPending(SIGHUP) && children.size() == 1 &&
               children.front().first == run.standIn();
    };
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            const std::optional<ProcessState> standIn = stateOf(run.standIn());
            return standIn && standIn->hasPending(SIGTERM) && waitsForTheStandIn();
        },
        30000))
        << run.terminal().shown().toStdString();

    // The hang-up: the script takes it and waits on (asleep again, for the stand-in alone), or
    // ends.
    ASSERT_EQ(::kill(run.run(), SIGHUP), 0);
    ASSERT_TRUE(testsupport::waitFor([&] { return isGone(run.run()) || waitsForTheStandIn(); }, 30000));
    ASSERT_FALSE(isGone(run.run())) << "the run command ended before the stand-in had saved";

    ASSERT_EQ(::kill(run.standIn(), SIGCONT), 0);
    EXPECT_EQ(run.statusShown(), std::optional<int>(0)) << run.terminal().shown().toStdString();
    EXPECT_TRUE(isGone(run.standIn())) << "the run command ended before the stand-in";
    run.expectStateHolds({email});
}

// Killed outright (SIGKILL, which the launcher cannot outlive), the run leaves no stand-in behind: once
// nothing of the run is left, the stand-in stops on its own as on SIGTERM (cleanly, having saved)
// and its port is free for the next run. Killed with its process group, the application goes
// with it; with the script alone, the application left running keeps its service until it ends.
TEST_F(RunCommandEnds, KilledOutrightTheRunLeavesNoStandInBehind) {
    const struct {
        const char* name;
        bool wholeGroup;
    } cases[] = {
        {"SIGKILL to its process group", true},
        {"SIGKILL to the script alone", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalRun run;
        run.start();
        if (HasFatalFailure()) {
            return;
        }
        QStringList emails{QStringLiteral("killed.run@example.com")};
        ASSERT_EQ(run.registerAccount(emails.constFirst()), 200);

        ASSERT_EQ(::kill(c.wholeGroup ? -run.run() : run.run(), SIGKILL), 0);
        // Gone, its children are this process's.
        ASSERT_TRUE(testsupport::waitFor([&] { return isGone(run.run()); }, 30000));
        if (!c.wholeGroup) {
            emails.append(QStringLiteral("after.the.script@example.com"));
            EXPECT_EQ(run.registerAccount(emails.constLast()), 200) << "the application lost its service";
            const std::optional<quint32> window = run.display().closableWindowOf(run.application());
            ASSERT_TRUE(window.has_value());
            ASSERT_TRUE(run.display().close(*window));
        }
        const std::optional<int> application = endOf(run.application());
        ASSERT_TRUE(application.has_value()) << "the application went on";
        if (c.wholeGroup) {
            EXPECT_TRUE(WIFSIGNALED(*application));
        } else {
            EXPECT_TRUE(WIFEXITED(*application) && WEXITSTATUS(*application) == 0) << *application;
        }

        const std::optional<int> standIn = endOf(run.standIn());
        ASSERT_TRUE(standIn.has_value()) << "the stand-in went on after the run";
        EXPECT_TRUE(WIFEXITED(*standIn) && WEXITSTATUS(*standIn) == 0) << "not a clean stop: " << *standIn;
        QTcpServer next;
        EXPECT_TRUE(next.listen(QHostAddress::LocalHost, static_cast<quint16>(run.standInUrl().port())))
            << "the stand-in's port is still held";
        run.expectStateHolds(emails);
    }
}
