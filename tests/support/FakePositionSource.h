#pragma once

#include <QGeoPositionInfoSource>

namespace testsupport {

/// A position source the test drives: it reports what the test tells it to and remembers
/// whether it was started.
class FakePositionSource : public QGeoPositionInfoSource {
    Q_OBJECT
public:
    FakePositionSource() : QGeoPositionInfoSource(nullptr) {}

    bool isRunning() const { return m_running; }

    /// Reports a position at `latitude`, `longitude` with the given accuracies (negative:
    /// left out).
    void report(double latitude, double longitude, double horizontalAccuracy = 10,
                double verticalAccuracy = -1);
    /// Reports a failure.
    void fail(Error error);

    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return m_error; }

    void startUpdates() override { m_running = true; }
    void stopUpdates() override { m_running = false; }
    void requestUpdate(int timeout = 0) override { (void)timeout; }

private:
    bool m_running = false;
    Error m_error = NoError;
    QGeoPositionInfo m_last;
};

} // namespace testsupport
