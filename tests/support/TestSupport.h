#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace kit {
class VirtualScheduler;
}

namespace testsupport {

/// Runs the event loop until `condition` holds; false when it did not hold within the
/// timeout. The timeout is only a safety net for a broken test: tests wait on events. Under the
/// sanitizers the net is stretched by ORV_TEST_TIMEOUT_SCALE.
bool waitFor(const std::function<bool()>& condition, int timeoutMilliseconds = 10000);

/// Lets queued events and deferred deletes run.
void processEvents();

/// The virtual-time scheduler every test starts with.
kit::VirtualScheduler& virtualTime();

/// Advances virtual time (running due timers and animation ticks) and then processes events.
void advance(double seconds);

/// The fresh data root of the running test.
QString dataRoot();

/// The bytes of the file at `path`; none when it cannot be read.
QByteArray readFile(const QString& path);
/// Writes `bytes` as the whole file at `path`; false when it cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes);

/// The web-analytics hits recorded so far that set `field`, as that field's values.
QStringList webAnalyticsValues(const QString& field);

/// How many device pixels of `widget`, rendered at `scale` device pixels per point, are painted
/// (not fully transparent) down its middle column: the drawn thickness of a horizontal line.
int paintedDeviceRows(QWidget* widget, double scale);

} // namespace testsupport
