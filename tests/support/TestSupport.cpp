/*
 * Gives the tests common helpers: waiting on the event loop with a scaled timeout, draining posted
 * events and deferred deletes, and stepping the shared virtual-time scheduler. It also reads and
 * writes whole files, collects recorded web-analytics values and measures how many device rows a
 * widget paints. advance needs virtualTime, which throws unless the shared scheduler is a
 * VirtualScheduler. After moving time, advance calls processEvents so that work queued by the
 * fired timers runs before the test checks any state.
 */
#include "support/TestSupport.h"

#include "kit/foundation/Paths.h"
#include "kit/foundation/Scheduler.h"
#include "kit/services/WebAnalytics.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace testsupport {

namespace {

// Sanitized builds run many times slower; their test environment stretches the safety net by
// ORV_TEST_TIMEOUT_SCALE so that a slow but sound test is not cut off.
int timeoutScale() {
    // Read once and kept in a function-local static. An unset or non-numeric variable reads as 0,
    // and max raises that to 1, so a scale of 4 turns the default 10000 ms into 40000 ms.
    static const int scale = std::max(1, qEnvironmentVariableIntValue("ORV_TEST_TIMEOUT_SCALE"));
    return scale;
}

} // namespace

bool waitFor(const std::function<bool()>& condition, int timeoutMilliseconds) {
    return QTest::qWaitFor(condition, timeoutMilliseconds * timeoutScale());
}

void processEvents() {
    // processEvents alone does not run DeferredDelete events, so they are sent before and after
    // it. This catches deletes queued earlier and deletes queued by the events just handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

kit::VirtualScheduler& virtualTime() {
    // Only a VirtualScheduler can be stepped by hand, so a test on real time gets a logic_error
    // instead of time silently not moving.
    auto* scheduler = dynamic_cast<kit::VirtualScheduler*>(&kit::Scheduler::shared());
    if (!scheduler) {
        throw std::logic_error("this test does not run on virtual time");
    }
    return *scheduler;
}

void advance(double seconds) {
    virtualTime().advance(seconds);
    processEvents();
}

QString dataRoot() {
    return kit::Paths::dataRoot();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList webAnalyticsValues(const QString& field) {
    QStringList values;
    for (const auto& hit : kit::WebAnalytics::sharedInstance().hits()) {
        if (hit.contains(field)) {
            values << hit.value(field);
        }
    }
    return values;
}

int paintedDeviceRows(QWidget* widget, double scale) {
    // The image has the widget's size in device pixels: a 100x3 widget at scale 2 gives 200x6, and
    // the pixel ratio lets render paint in points onto it.
    QImage image((QSizeF(widget->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // Starting fully transparent means every sampled pixel with nonzero alpha was painted by the
    // widget.
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Only the middle column is sampled, so a line drawn across the width counts once per device
    // row.
    const int column = image.width() / 2;
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        rows += qAlpha(image.pixel(column, y)) > 0 ? 1 : 0;
    }
    return rows;
}

} // namespace testsupport
