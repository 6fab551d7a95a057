// bench_artwork: renders every entry of the artwork catalogue at device scale 3, taking the
// median of --runs runs (30 by default) after a warm-up: its first drawing (every drawn picture
// forgotten before each run) and its reuse (the picture drawn before, answered again). A
// screenful is icons whose nominal areas add up to the default 375x667-point screen; its figure
// is the catalogue's time × screen area ÷ catalogue area. Prints the catalogue's times and count,
// the screenful figures and their ratios to the 16.7 ms frame budget (goal: at most 1), the five
// slowest first drawings, and one 240x240-point frame of the booking animation at scale 3 with
// its ratio to the same budget (goal: at most 0.5). --only <text> times just the entries whose
// name contains the text (the screenful figures then cover those alone).
#include "LibraryImplementation.h"
#include "artwork/icons/ORVBookingAnimation.h"
#include "artwork/icons/ORVVectorImageRenderer.h"
#include "core/OrvantaLibrary.h"
#include "kit/ui/DeviceProfile.h"
#include "support/ArtworkCatalogue.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr qreal kScale = 3;
constexpr double kFrameBudgetMs = 16.7;
constexpr double kScreenArea = 375.0 * 667.0;
constexpr qreal kAnimationSide = 240;
// A frame with the arc, the ring and the dropping taxi all drawn.
constexpr qreal kAnimationProgress = 0.65;

/// Milliseconds of one call of `work`, the median of `runs` after one warm-up call.
double medianMs(const std::function<void()>& work, int runs) {
    work();
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(runs));
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

struct Timing {
    QString name;
    double ms = 0;
};

double frames(double ms) {
    return ms / kFrameBudgetMs;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Timed runs per entry."),
                                        QStringLiteral("count"), QStringLiteral("30"));
    const QCommandLineOption onlyOption(
        QStringLiteral("only"), QStringLiteral("Time only the entries whose name contains this text."),
        QStringLiteral("text"));
    parser.addOption(runsOption);
    parser.addOption(onlyOption);
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const QString only = parser.value(onlyOption);

    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
    kit::DeviceProfile profile = kit::DeviceProfile::defaultProfile();
    profile.scale = kScale;
    kit::DeviceProfile::setCurrent(profile);

    std::vector<Timing> timings;
    double catalogueMs = 0;
    double reusedMs = 0;
    double catalogueArea = 0;
    for (const artworkcatalogue::Entry& entry : artworkcatalogue::catalogue()) {
        if (!entry.name.contains(only)) {
            continue;
        }
        const double ms = medianMs(
            [&] {
                ORVVectorImageRenderer::forgetDrawnPictures();
                (void)entry.make();
            },
            runs);
        timings.push_back({entry.name, ms});
        catalogueMs += ms;
        reusedMs += medianMs([&] { (void)entry.make(); }, runs);
        catalogueArea += entry.size.width() * entry.size.height();
    }
    const double screenfulMs = catalogueArea > 0 ? catalogueMs * kScreenArea / catalogueArea : 0;
    const double reusedScreenfulMs = catalogueArea > 0 ? reusedMs * kScreenArea / catalogueArea : 0;
    std::printf("catalogue: %zu entries at scale %.0f (median of %d runs each): first drawing %.3f ms, "
                "reused %.3f ms\n",
                timings.size(), kScale, runs, catalogueMs, reusedMs);
    std::printf("screenful of icons, first drawing: %.3f ms, %.3f of the %.1f ms frame budget\n", screenfulMs,
                frames(screenfulMs), kFrameBudgetMs);
    std::printf("screenful of icons, reused:        %.3f ms, %.3f of the frame budget\n", reusedScreenfulMs,
                frames(reusedScreenfulMs));
    std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.ms > b.ms; });
    std::printf("slowest first drawings:\n");
    for (std::size_t index = 0; index < std::min<std::size_t>(5, timings.size()); ++index) {
        std::printf("  %-44s %.3f ms\n", qPrintable(timings[index].name), timings[index].ms);
    }

    QImage frame((QSizeF(kAnimationSide, kAnimationSide) * kScale).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    const double frameMs = medianMs(
        [&] {
            frame.fill(Qt::transparent);
            QPainter painter(&frame);
            painter.scale(kScale, kScale);
            ORVBookingAnimation::drawCanvas1WithProgress(kAnimationProgress, &painter);
        },
        runs);
    std::printf("booking animation frame (240x240 points at scale %.0f): %.3f ms, %.3f of the frame budget\n",
                kScale, frameMs, frames(frameMs));
    std::printf("goals: a screenful at most 1 frame (first drawing: %s, reused: %s); the booking animation "
                "at most 0.5 of a frame: %s\n",
                frames(screenfulMs) <= 1 ? "met" : "missed",
                frames(reusedScreenfulMs) <= 1 ? "met" : "missed", frames(frameMs) <= 0.5 ? "met" : "missed");
    return 0;
}
