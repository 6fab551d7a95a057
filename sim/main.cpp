// orvanta-sim: runs the booking-service stand-in on loopback until it is stopped; with
// --push, hands one push payload to a running application's push channel instead.
#include "sim/BookingService.h"
#include "sim/ConsoleFile.h"
#include "sim/DemoAccounts.h"
#include "sim/Lifeline.h"
#include "sim/PushSender.h"
#include "sim/StateFile.h"
#include "sim/StateHold.h"
#include "sim/StatePath.h"
#include "sim/StopSignals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// Sends `payloadText` (a JSON object) to the push channel on `port`; the exit status tells
// whether the application took it.
int push(QCoreApplication& application, quint16 port, const QString& payloadText) {
    QJsonParseError parseError;
    const QJsonDocument payload = QJsonDocument::fromJson(payloadText.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !payload.isObject()) {
        std::fprintf(stderr, "orvanta-sim: the payload must be one JSON object\n");
        return 2;
    }
    sim::PushSender sender;
    int status = 1;
    QObject::connect(&sender, &sim::PushSender::finished, &application,
                     [&](bool delivered, const QString& answer) {
                         std::fprintf(delivered ? stdout : stderr, "%s\n", qPrintable(answer));
                         status = delivered ? 0 : 1;
                         QCoreApplication::quit();
                     });
    sender.send(port, payload.object());
    application.exec();
    return status;
}

// A port number from the command line; nothing when it is not one.
std::optional<quint16> portNumber(const QString& text) {
    bool valid = false;
    const uint value = text.toUInt(&valid);
    if (!valid || value > 65535) {
        return std::nullopt;
    }
    return static_cast<quint16>(value);
}

// Where standard output and error led before the console went to a file.
struct FormerConsole {
    int output = -1;
    int error = -1;
};

// Says `line` on the standard error the stand-in was started with (the run's terminal) when its
// console went to a file; there, the console said it already.
void sayOnTheTerminalToo(const FormerConsole& former, const QString& line) {
    if (former.error >= 0) {
        ::dprintf(former.error, "orvanta-sim: %s\n", qPrintable(line));
    }
}

// From now on the console (standard output and error) goes to the file `console`; nothing when
// it cannot be done (errno saying why).
std::optional<FormerConsole> moveConsoleTo(sim::FileDescriptor console) {
    std::fflush(stdout);
    std::fflush(stderr);
    const FormerConsole before{::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3),
                               ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)};
    if (before.output < 0 || before.error < 0 || ::dup2(console.get(), STDOUT_FILENO) < 0 ||
        ::dup2(console.get(), STDERR_FILENO) < 0) {
        return std::nullopt;
    }
    return before;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvanta-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The booking-service stand-in, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    parser.addOption(portOption);
    const QCommandLineOption pushOption(
        QStringLiteral("push"),
        QStringLiteral("Hand the payload to the push channel of the application listening on this port."),
        QStringLiteral("port"));
    parser.addOption(pushOption);
    const QCommandLineOption paceOption(
        QStringLiteral("order-pace"),
        QStringLiteral("Seconds after which each placed order moves one step on (default 20)."),
        QStringLiteral("seconds"), QStringLiteral("20"));
    parser.addOption(paceOption);
    const QCommandLineOption stateOption(
        QStringLiteral("state"),
        QStringLiteral("Keep the accounts and orders in this file between runs (read at start, written "
                       "after each change)."),
        QStringLiteral("file"));
    parser.addOption(stateOption);
    const QCommandLineOption lifelineOption(
        QStringLiteral("lifeline"),
        QStringLiteral("Stop as on SIGTERM when this file descriptor, the reading end of a pipe whose "
                       "writing end only the process that started the stand-in holds, reaches its end."),
        QStringLiteral("descriptor"));
    parser.addOption(lifelineOption);
    const QCommandLineOption consoleOption(
        QStringLiteral("console"),
        QStringLiteral("Once the stand-in holds its state file, write the console to this file (made "
                       "afresh where nothing or a regular file of its own lies; anything else there "
                       "is left as it is and the stand-in does not start); the line that tells the "
                       "port goes to standard output as well."),
        QStringLiteral("file"));
    parser.addOption(consoleOption);
    parser.addPositionalArgument(QStringLiteral("payload"),
                                 QStringLiteral("With --push: the payload, one JSON object."));
    parser.process(application);

    if (parser.isSet(pushOption)) {
        const std::optional<quint16> pushPort = portNumber(parser.value(pushOption));
        if (!pushPort || *pushPort == 0 || parser.positionalArguments().size() != 1) {
            std::fprintf(stderr, "orvanta-sim: --push takes a port and one payload\n");
            return 2;
        }
        return push(application, *pushPort, parser.positionalArguments().constFirst());
    }

    const std::optional<quint16> requestedPort = portNumber(parser.value(portOption));
    if (!requestedPort) {
        std::fprintf(stderr, "orvanta-sim: invalid port\n");
        return 2;
    }
    const uint requested = *requestedPort;
    bool paceValid = false;
    const double pace = parser.value(paceOption).toDouble(&paceValid);
    if (!paceValid || pace <= 0 || pace > 86400) {
        std::fprintf(stderr, "orvanta-sim: invalid order pace\n");
        return 2;
    }
    int lifelineDescriptor = -1;
    if (parser.isSet(lifelineOption)) {
        bool valid = false;
        lifelineDescriptor = parser.value(lifelineOption).toInt(&valid);
        if (!valid || !sim::Lifeline::canWatch(lifelineDescriptor)) {
            std::fprintf(stderr, "orvanta-sim: --lifeline takes a descriptor open for reading only\n");
            return 2;
        }
    }

    // One stand-in per state file: a second one on the same file would overwrite what the first
    // learns (and the first what it learns). It reads and writes nothing then. The hold is taken
    // on the place the path leads to, as the stand-in judges it (and reads and writes it), and goes
    // to the state file, which takes another place's hold should the path come to lead there; a
    // path that leads to no file the stand-in may write is never written in this run, and held by
    // none.
    std::optional<sim::StatePath> start;
    std::unique_ptr<sim::StateHold> hold;
    if (parser.isSet(stateOption)) {
        start = sim::StatePath::judge(parser.value(stateOption));
    }
    if (start && start->entry) {
        hold = std::make_unique<sim::StateHold>(start->entry->place());
        if (hold->outcome() == sim::StateHold::Outcome::HeldElsewhere) {
            const QByteArray path = QFile::encodeName(parser.value(stateOption));
            if (hold->holder() > 0) {
                std::fprintf(stderr,
                             "orvanta-sim: the state file %s is in use by the stand-in of process %d\n",
                             path.constData(), static_cast<int>(hold->holder()));
            } else {
                std::fprintf(stderr, "orvanta-sim: the state file %s is in use by another stand-in\n",
                             path.constData());
            }
            return 1;
        }
        if (hold->outcome() == sim::StateHold::Outcome::Failed) {
            std::fprintf(stderr, "orvanta-sim: cannot hold the state file: %s\n", qPrintable(hold->error()));
            return 1;
        }
    }
    // Where the console led before it went to a file: the port is told there as well, and every
    // line about the state and why the stand-in does not start are said on that standard error too
    // (the run's terminal).
    FormerConsole former;
    if (parser.isSet(consoleOption)) {
        sim::ConsoleFile console = sim::ConsoleFile::open(parser.value(consoleOption));
        if (!console.file.isOpen()) {
            std::fprintf(stderr, "orvanta-sim: the console file %s %s, and the stand-in does not start\n",
                         QFile::encodeName(parser.value(consoleOption)).constData(),
                         qPrintable(console.refusal));
            return 1;
        }
        const std::optional<FormerConsole> moved = moveConsoleTo(std::move(console.file));
        if (!moved) {
            std::perror(qPrintable(QStringLiteral("orvanta-sim: cannot write the console to ") +
                                   parser.value(consoleOption)));
            return 1;
        }
        former = *moved;
        // A standard error nobody reads any more (a pipe whose reader went) fails a line said
        // there; it does not end the stand-in before its last save.
        ::signal(SIGPIPE, SIG_IGN);
    }

    // Asked to stop, the stand-in leaves its event loop and saves what it answered before ending.
    sim::StopSignals stopSignals;
    QObject::connect(&stopSignals, &sim::StopSignals::stopRequested, &application, &QCoreApplication::quit);
    // So does the end of the run that started it, however that run ended.
    std::optional<sim::Lifeline> lifeline;
    if (lifelineDescriptor >= 0) {
        lifeline.emplace(lifelineDescriptor);
        QObject::connect(&*lifeline, &sim::Lifeline::ended, &application, &QCoreApplication::quit);
    }
    sim::BookingService service;
    const quint16 port = service.listen(static_cast<quint16>(requested));
    if (port == 0) {
        const QString line = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(requested);
        std::fprintf(stderr, "orvanta-sim: %s\n", qPrintable(line));
        sayOnTheTerminalToo(former, line);
        return 1;
    }
    std::optional<sim::StateFile> state;
    if (start) {
        state.emplace(service, parser.value(stateOption), std::move(*start), std::move(hold));
        QObject::connect(&*state, &sim::StateFile::said, &*state,
                         [&former](const QString& line) { sayOnTheTerminalToo(former, line); });
        state->restore();
    }
    sim::DemoAccounts::addUntaken(service.users());
    if (state) {
        state->saveOnChanges();
        state->stateChanged();
    }
    QTimer pacer;
    QObject::connect(&pacer, &QTimer::timeout, &service, [&service, &state] {
        service.orders().advanceAll();
        if (state) {
            state->stateChanged();
        }
    });
    pacer.start(static_cast<int>(pace * 1000));
    std::printf("orvanta-sim listening on port %u\n", port);
    std::fflush(stdout);
    if (former.output >= 0) {
        ::dprintf(former.output, "orvanta-sim listening on port %u\n", port);
        ::close(former.output);
    }
    const int status = application.exec();
    if (state) {
        state->saveAsItStops();
    }
    return status;
}
