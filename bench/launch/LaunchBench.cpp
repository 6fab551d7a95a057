// bench_launch: how long the application takes to launch and how much memory it holds, next to
// a bare Qt Widgets window of the same size. Both are started as new processes, in alternation,
// as a new user's machine would start them: the application with a fresh data folder, on the
// offscreen platform, against the booking-service stand-in running in this process.
//
// Launch time: from starting the process to the last request the stand-in receives from it
// (the application) or to its first paint (the bare window). Memory: VmRSS and VmHWM of the
// process three seconds after it was started. Prints the median and the 95th percentile of
// each, and the ratios of the application to the bare window at the median.
// With --baseline, another build of the application is launched in the same rotation (the two
// builds taking turns at going first, then the bare window), so that a change is measured
// against the build before it under the same load.
// Goals: launch at most 2.5 times the bare window, resident memory at most 1.8 times.
#include "sim/BookingService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kMemoryAfterMilliseconds = 3000;

struct Sample {
    double launchMilliseconds = 0;
    double rssKilobytes = 0;
    double hwmKilobytes = 0;
};

struct Figures {
    double median = 0;
    double p95 = 0;
};

Figures figuresOf(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double fraction) {
        return samples[std::min(samples.size() - 1, static_cast<std::size_t>(fraction * samples.size()))];
    };
    return {at(0.5), at(0.95)};
}

/// A value in kB of /proc/<pid>/status ("VmRSS", "VmHWM"); 0 when it cannot be read.
double statusKilobytes(qint64 pid, const QByteArray& field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field + ':'))) {
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble();
        }
    }
    return 0;
}

/// Waits, running the event loop, until `milliseconds` after `clock` started.
void runUntil(const QElapsedTimer& clock, qint64 milliseconds) {
    const qint64 left = milliseconds - clock.elapsed();
    if (left > 0) {
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(left), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

/// Starts `program`, calls `started` with the clock of the start, and reads the memory three
/// seconds later. Null when the process ended early or its memory could not be read.
std::optional<Sample> measure(QProcess& process, const QString& program, const QStringList& arguments,
                              const std::function<std::optional<double>()>& launchMilliseconds,
                              QElapsedTimer& clock) {
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        std::fprintf(stderr, "bench_launch: %s did not start\n", qPrintable(program));
        return std::nullopt;
    }
    runUntil(clock, kMemoryAfterMilliseconds);
    Sample sample;
    sample.rssKilobytes = statusKilobytes(process.processId(), "VmRSS");
    sample.hwmKilobytes = statusKilobytes(process.processId(), "VmHWM");
    process.kill();
    process.waitForFinished();
    const std::optional<double> launch = launchMilliseconds();
    if (!launch || sample.rssKilobytes <= 0) {
        std::fprintf(stderr, "bench_launch: no launch figure for %s\n%s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        return std::nullopt;
    }
    sample.launchMilliseconds = *launch;
    return sample;
}

std::optional<Sample> launchApplication(sim::BookingService& service, const QString& program) {
    QTemporaryDir dataRoot;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVANTA_DATA_DIR"), dataRoot.path());
    environment.insert(QStringLiteral("ORVANTA_API_URL"), service.baseUrl().toString());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("ORVANTA_PUSH_PORT"));
    environment.remove(QStringLiteral("ORV_DEVICE"));
    QProcess process;
    process.setProcessEnvironment(environment);

    QElapsedTimer clock;
    std::optional<double> lastRequest;
    const QMetaObject::Connection received =
        QObject::connect(&service, &sim::BookingService::requestReceived, [&](const sim::Request&) {
            if (clock.elapsed() < kMemoryAfterMilliseconds) {
                lastRequest = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            }
        });
    std::optional<Sample> sample = measure(
        process, program, {}, [&] { return lastRequest; }, clock);
    QObject::disconnect(received);
    return sample;
}

std::optional<Sample> launchBareWindow() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);

    QElapsedTimer clock;
    std::optional<double> painted;
    QByteArray output;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
        output += process.readAllStandardOutput();
        if (!painted && output.contains("painted")) {
            painted = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
    });
    return measure(
        process, QStringLiteral(ORV_BARE_WINDOW_EXECUTABLE), {}, [&] { return painted; }, clock);
}

void printRow(const char* what, const Figures& app, const Figures& bare, const char* unit) {
    std::printf("%-22s app median %9.1f p95 %9.1f | bare median %9.1f p95 %9.1f %s | ratio %.2f\n", what,
                app.median, app.p95, bare.median, bare.p95, unit,
                bare.median > 0 ? app.median / bare.median : 0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption pairsOption(QStringLiteral("pairs"), QStringLiteral("Launches of each (30)."),
                                         QStringLiteral("count"), QStringLiteral("30"));
    parser.addOption(pairsOption);
    const QCommandLineOption appOption(QStringLiteral("app"),
                                       QStringLiteral("The application to launch (this build's brisvane)."),
                                       QStringLiteral("path"), QStringLiteral(ORV_APP_EXECUTABLE));
    parser.addOption(appOption);
    const QCommandLineOption baselineOption(
        QStringLiteral("baseline"),
        QStringLiteral("Another build of the application to launch in the same rotation."),
        QStringLiteral("path"));
    parser.addOption(baselineOption);
    parser.process(application);
    const bool compares = parser.isSet(baselineOption);
    const int pairs = std::max(1, parser.value(pairsOption).toInt());

    sim::BookingService service;
    if (service.listen() == 0) {
        std::fprintf(stderr, "bench_launch: the stand-in could not listen\n");
        return 1;
    }
    std::vector<double> appLaunch, appRss, appHwm, bareLaunch, bareRss, bareHwm;
    std::vector<double> baselineLaunch, baselineRss, baselineHwm;
    int lostPairs = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        // The two builds take turns at going first, so neither always follows the bare window.
        std::optional<Sample> app, baseline = Sample();
        if (compares && pair % 2 == 1) {
            baseline = launchApplication(service, parser.value(baselineOption));
        }
        app = launchApplication(service, parser.value(appOption));
        if (compares && pair % 2 == 0) {
            baseline = launchApplication(service, parser.value(baselineOption));
        }
        const std::optional<Sample> bare = launchBareWindow();
        if (!app || !baseline || !bare) {
            // A launch that did not finish within the three seconds (a loaded machine) leaves
            // no figure: the pair is counted as lost, not mixed into the others.
            ++lostPairs;
            continue;
        }
        appLaunch.push_back(app->launchMilliseconds);
        appRss.push_back(app->rssKilobytes / 1024);
        appHwm.push_back(app->hwmKilobytes / 1024);
        bareLaunch.push_back(bare->launchMilliseconds);
        bareRss.push_back(bare->rssKilobytes / 1024);
        bareHwm.push_back(bare->hwmKilobytes / 1024);
        if (compares) {
            baselineLaunch.push_back(baseline->launchMilliseconds);
            baselineRss.push_back(baseline->rssKilobytes / 1024);
            baselineHwm.push_back(baseline->hwmKilobytes / 1024);
        }
        std::fprintf(stderr, "pair %d: app %.1f ms %.1f MB, bare %.1f ms %.1f MB\n", pair + 1,
                     app->launchMilliseconds, app->rssKilobytes / 1024, bare->launchMilliseconds,
                     bare->rssKilobytes / 1024);
    }
    if (appLaunch.empty()) {
        std::fprintf(stderr, "bench_launch: no pair finished its launch within %d ms\n",
                     kMemoryAfterMilliseconds);
        return 1;
    }
    std::printf("bench_launch: %d pairs (%d lost), memory read %d ms after start\n", pairs - lostPairs,
                lostPairs, kMemoryAfterMilliseconds);
    printRow("launch", figuresOf(appLaunch), figuresOf(bareLaunch), "ms");
    printRow("resident (VmRSS)", figuresOf(appRss), figuresOf(bareRss), "MB");
    printRow("peak resident (VmHWM)", figuresOf(appHwm), figuresOf(bareHwm), "MB");
    if (compares) {
        std::printf("baseline %s\n", qPrintable(parser.value(baselineOption)));
        printRow("baseline launch", figuresOf(baselineLaunch), figuresOf(bareLaunch), "ms");
        printRow("baseline resident", figuresOf(baselineRss), figuresOf(bareRss), "MB");
        printRow("baseline peak resident", figuresOf(baselineHwm), figuresOf(bareHwm), "MB");
        std::printf("application against baseline at the median: launch %.2f, resident %.2f\n",
                    figuresOf(appLaunch).median / figuresOf(baselineLaunch).median,
                    figuresOf(appRss).median / figuresOf(baselineRss).median);
    }
    const double launchRatio = figuresOf(appLaunch).median / figuresOf(bareLaunch).median;
    const double residentRatio = figuresOf(appRss).median / figuresOf(bareRss).median;
    std::printf("goals: launch ratio at most 2.5: %s; resident ratio at most 1.8: %s\n",
                launchRatio <= 2.5 ? "met" : "missed", residentRatio <= 1.8 ? "met" : "missed");
    return 0;
}
