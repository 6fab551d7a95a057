// orvanta-run: the run command's launcher (scripts/run-built runs it). Starts the
// booking-service stand-in, then the application against it; waits for the application's own
// end, then stops the stand-in and ends with the application's status. Its messages start with
// "orvanta-run:".
//
//   orvanta-run --stand-in EXECUTABLE --state FILE --console FILE -- PROGRAM [ARGUMENT...]
//
// What happens at each end of a run:
// - The application ends (its window closed, or it took a request to end): the stand-in is asked
//   to stop and waited for, and the launcher ends with the application's status (128 + N when
//   signal N ended it: 129 for a hang-up that came before the application could take it).
// - Ctrl-C, the terminal closed, SIGTERM to the run's process group: the application, in the
//   launcher's process group, takes the request itself and ends as above.
// - A request to end (SIGHUP, SIGINT, SIGTERM) that reaches the launcher:
//   - while the stand-in starts, or before the application is started: the stand-in is stopped
//     (the application never runs), and the launcher ends with 128 + N;
//   - while the application runs: it is passed on to the application once it can take it,
//     unless the application has been asked already (`passEndRequestToQuitSignals`);
//   - while the stand-in stops: nothing more; the launcher returns once it has saved.
// - A request the launcher was started with ignored (SIGHUP under `nohup`, SIGINT in a background
//   command of a script) stays ignored: the launcher neither reads it nor passes it on, the
//   application inherits it ignored, and the run goes on; the other requests end it as above.
// - The stand-in cannot start (its state file is held by another stand-in, say): it says why on
//   the run's standard error, and the launcher ends with 1, naming no console.
// - The stand-in ends during the run (killed, say): the launcher says so at once, waits for the
//   application as before, and says so again as the run ends.
// - SIGKILL to the launcher: the stand-in serves the application for as long as it runs, and
//   stops, saving, when the application has ended too (its lifeline, `Lifeline`: held by the
//   launcher and by a keeper that ends with the application, never by what the application
//   starts).
#include "Children.h"
#include "Lifeline.h"
#include "ProcessStatus.h"
#include "RunSignals.h"
#include "StandIn.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
    std::string standIn;
    std::string stateFile;
    std::string consoleFile;
    std::vector<std::string> application;
};

bool parse(int argc, char** argv, Options& options) {
    int index = 1;
    for (; index + 1 < argc && std::strcmp(argv[index], "--") != 0; index += 2) {
        const std::string name = argv[index];
        std::string* value = name == "--stand-in"  ? &options.standIn
                             : name == "--state"   ? &options.stateFile
                             : name == "--console" ? &options.consoleFile
                                                   : nullptr;
        if (value == nullptr) {
            return false;
        }
        *value = argv[index + 1];
    }
    if (index >= argc || std::strcmp(argv[index], "--") != 0) {
        return false;
    }
    options.application.assign(argv + index + 1, argv + argc);
    return !options.standIn.empty() && !options.stateFile.empty() && !options.consoleFile.empty() &&
           !options.application.empty();
}

/// What became of a request to end the run that is to be passed on to the application.
enum class Passing {
    /// The application has been sent a request it takes as one request to end.
    Sent,
    /// A request to end is pending for it already (sent to the whole process group, say).
    AlreadyPending,
    /// It has ended (or waits to be collected): nothing to pass on.
    ApplicationGone,
    /// It cannot take one now: look again while it runs.
    NotYet,
};

/// Passes a request to end the run, which reached the launcher, on to the application, relying
/// on how the application's `kit::QuitSignals` (kit/foundation) takes SIGHUP, SIGINT and SIGTERM:
/// a hang-up is one request however often it comes, while a second SIGINT or SIGTERM after the
/// one it took ends it at once, and one it was started with ignored stays ignored. The request
/// may have reached the application too (sent to the whole process group), so:
/// - a request to end pending for it: it has been asked;
/// - a handler for SIGHUP: it is sent SIGHUP;
/// - SIGHUP ignored since its start (nohup) and SIGINT and SIGTERM handled (or SIGINT ignored):
///   it is sent SIGTERM;
/// - otherwise it has no handlers yet (it is starting), or it has taken a request already (its
///   handlers went as it took it): not yet.
Passing passEndRequestToQuitSignals(pid_t application) {
    const std::optional<run::ProcessStatus> status = run::ProcessStatus::of(application);
    if (!status) {
        return Passing::ApplicationGone;
    }
    if (status->isPending(SIGHUP) || status->isPending(SIGINT) || status->isPending(SIGTERM)) {
        return Passing::AlreadyPending;
    }
    if (status->catches(SIGHUP)) {
        ::kill(application, SIGHUP);
        return Passing::Sent;
    }
    const bool takesInterrupt = status->catches(SIGINT) || status->ignores(SIGINT);
    if (status->ignores(SIGHUP) && takesInterrupt && status->catches(SIGTERM)) {
        ::kill(application, SIGTERM);
        return Passing::Sent;
    }
    return Passing::NotYet;
}

/// In the launcher's tests' build (`orvanta-run-test`, ORV_RUN_TEST_STOPS) only: stops the
/// launcher (SIGSTOP) at the step `step` of the run when the environment variable
/// ORV_RUN_TEST_STOP_AT names it, so a test can act at that very moment (send a request, kill it)
/// and then let it go on (SIGCONT). The steps: "application-start", just before the application
/// is started; "application-let-run", once it has been let through its gate. The launcher the
/// run command uses never stops here, whatever its environment holds.
void stopHereForTests([[maybe_unused]] const char* step) {
#ifdef ORV_RUN_TEST_STOPS
    const char* stopAt = std::getenv("ORV_RUN_TEST_STOP_AT");
    if (stopAt != nullptr && std::strcmp(stopAt, step) == 0) {
        ::raise(SIGSTOP);
    }
#endif
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: orvanta-run --stand-in EXECUTABLE --state FILE --console FILE -- PROGRAM "
                     "[ARGUMENT...]\n");
        return 2;
    }
    run::RunSignals signals;

    run::Lifeline lifeline;
    if (!lifeline.isMade()) {
        std::perror("orvanta-run: cannot make the stand-in's lifeline");
        return 1;
    }
    run::StandIn standIn(options.standIn, options.stateFile, options.consoleFile);
    if (!standIn.start(lifeline.readingEnd(), signals)) {
        std::perror("orvanta-run: cannot start the booking-service stand-in");
        return 1;
    }
    lifeline.closeReadingEnd();
    switch (standIn.awaitPort(signals)) {
    case run::StandIn::Start::Listening:
        break;
    case run::StandIn::Start::EndRequested:
        standIn.stop(signals);
        return 128 + standIn.request();
    case run::StandIn::Start::Failed:
        standIn.stop(signals);
        // It said why on the run's standard error, also once its console went to its file. No
        // console is named: one refused at start never opened its own, and the file at the
        // console's name may be another run's.
        std::fputs(standIn.said().c_str(), stderr);
        std::fputs("orvanta-run: the booking-service stand-in did not start\n", stderr);
        return 1;
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(standIn.port()) + "/";
    std::printf("booking-service stand-in at %s\nits console: %s\n", url.c_str(),
                options.consoleFile.c_str());
    std::fflush(stdout);
    ::setenv("ORVANTA_API_URL", url.c_str(), 1);

    // The application, with the terminal's input; the lifeline is kept for it while it runs. It
    // waits at a gate until the launcher has looked for a request to end that came before it
    // existed: such a request reached the launcher alone (a child inherits no pending signal),
    // and the run ends there, as while the stand-in starts. One that comes later reaches the
    // application too, or is passed on to it below.
    run::StartGate gate;
    stopHereForTests("application-start");
    const pid_t application =
        gate.isMade() ? run::startChild(options.application, signals, [&] { gate.passInChild(); }) : -1;
    if (application < 0) {
        std::perror("orvanta-run: cannot start the application");
        lifeline.letGo();
        standIn.stop(signals);
        return 1;
    }
    if (const int request = signals.waitingRequest()) {
        gate.close();
        while (!run::endOf(application)) {
            signals.next(std::chrono::milliseconds(20));
        }
        lifeline.letGo();
        standIn.stop(signals);
        return 128 + request;
    }
    // The keeper holds the lifeline before the application runs its program: killed from here on,
    // the launcher leaves the stand-in to the application (or, with the gate still closed, to a
    // child that ends at once).
    if (!lifeline.keepWhileRunning(application)) {
        std::fprintf(stderr,
                     "orvanta-run: cannot watch the application's end (%s); should this launcher be "
                     "killed, the stand-in stops at once\n",
                     std::strerror(errno));
    }
    gate.open();
    stopHereForTests("application-let-run");
    int ended = 0;
    bool requestToPass = false;
    while (true) {
        if (const std::optional<int> status = run::endOf(application)) {
            ended = *status;
            break;
        }
        standIn.collectIfEnded();
        const int signal =
            signals.next(requestToPass ? std::chrono::milliseconds(20) : std::chrono::milliseconds(-1));
        requestToPass = requestToPass || run::RunSignals::asksToEnd(signal);
        if (requestToPass) {
            requestToPass = passEndRequestToQuitSignals(application) == Passing::NotYet;
        }
    }

    lifeline.letGo();
    standIn.stop(signals);
    if (const std::optional<int>& died = standIn.unaskedEnd()) {
        std::fprintf(stderr,
                     "orvanta-run: the run went on without its booking-service stand-in, which had ended "
                     "(%s); its console: %s\n",
                     run::describeEnd(*died).c_str(), options.consoleFile.c_str());
    }
    return run::shellStatus(ended);
}
