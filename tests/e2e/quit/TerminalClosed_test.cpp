// The run command in a terminal window that is closed: the shell of the terminal passes the
// hang-up on to the run, and the application and the stand-in both end cleanly, the change the
// stand-in answered last kept in its state file.
#include "RunCommand.h"

#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>

using namespace runcommand;

class TerminalClosed : public RunCommandTest {};

// The terminal that runs the run command is closed while the application shows its window, just
// after the stand-in answered a change: the run command ends with the application's status 0,
// neither program is left, and the change is in the stand-in's state file, with nothing left
// beside it.
TEST_F(TerminalClosed, TheApplicationAndTheStandInEndCleanlyWithTheLastChangeKept) {
    TerminalRun run;
    run.start();
    if (HasFatalFailure()) {
        return;
    }

    // A change answered, and at once the window of the terminal is closed.
    const QString email = QStringLiteral("closed.terminal@example.com");
    ASSERT_EQ(run.registerAccount(email), 200);
    run.terminal().shown();
    run.terminal().close();

    ASSERT_TRUE(endOf(run.terminal().shell()).has_value()) << "the terminal's shell went on";
    const std::optional<int> runStatus = endOf(run.run());
    ASSERT_TRUE(runStatus.has_value()) << "the run command did not end, or ended before the shell";
    EXPECT_TRUE(WIFEXITED(*runStatus)) << "the run command ended by signal " << WTERMSIG(*runStatus);
    EXPECT_EQ(WEXITSTATUS(*runStatus), 0) << "the application's status";
    EXPECT_TRUE(isGone(run.application())) << "the application went on";
    EXPECT_TRUE(isGone(run.standIn())) << "the stand-in went on";
    run.expectStateHolds({email});
}
