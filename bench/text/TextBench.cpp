// bench_text: a label (one line, and as many lines as it needs at 300 points) and a button title
// given a name of 300, 10,000 and 100,000 characters, as one unbroken word and as words of
// seven letters. One sample is what a screen does with it: set the text, ask the size, the
// height for the width and the lines that show, and paint it at 300x44 points. Prints the
// median of --runs samples (5 by default) after a warm-up, in milliseconds, and its ratio to
// the 16.7 ms frame budget (goal: well under 1 for every row).
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double kFrameBudgetMs = 16.7;

double medianMs(const std::function<void()>& work, int runs) {
    work();
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

QString name(qsizetype length, bool words) {
    QString text(length, QLatin1Char('x'));
    if (words) {
        for (qsizetype index = 7; index < length; index += 8) {
            text[index] = QLatin1Char(' ');
        }
    }
    return text;
}

QFont lato() {
    QFont font(QStringLiteral("Lato"));
    font.setPixelSize(15);
    return font;
}

void paint(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Samples per row."), QStringLiteral("n"),
                      QStringLiteral("5")});
    parser.process(application);
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());
    const QString folder = QStringLiteral("/usr/share/fonts/truetype/lato");
    QFontDatabase::addApplicationFont(QDir(folder).filePath(QStringLiteral("Lato-Regular.ttf")));

    std::printf("%-8s %-9s %-24s %10s %8s\n", "length", "text", "widget", "median ms", "frames");
    for (const qsizetype length : {qsizetype(300), qsizetype(10000), qsizetype(100000)}) {
        for (const bool words : {false, true}) {
            const QString text = name(length, words);
            const struct {
                const char* what;
                std::function<void()> work;
            } rows[] = {
                {"label, one line",
                 [&text] {
                     kit::Label label;
                     label.setFont(lato());
                     label.resize(300, 44);
                     label.setText(text);
                     label.sizeHint();
                     label.visibleLines();
                     paint(label);
                 }},
                {"label, unlimited lines",
                 [&text] {
                     kit::Label label;
                     label.setFont(lato());
                     label.setNumberOfLines(0);
                     label.resize(300, 44);
                     label.setText(text);
                     label.heightForWidth(300);
                     label.visibleLines();
                     paint(label);
                 }},
                {"button title",
                 [&text] {
                     kit::Button button;
                     button.setFont(lato());
                     button.resize(300, 44);
                     button.setTitle(text, kit::Control::Normal);
                     button.sizeHint();
                     paint(button);
                 }},
            };
            for (const auto& row : rows) {
                const double ms = medianMs(row.work, runs);
                std::printf("%-8lld %-9s %-24s %10.2f %8.2f\n", static_cast<long long>(length),
                            words ? "words" : "unbroken", row.what, ms, ms / kFrameBudgetMs);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
