/*
 * Lets a test push positions and errors into code listening to a Qt position source. report stamps
 * a position with the virtual clock's time, stores it as the last known one and emits it, and fail
 * stores and emits an error.
 */
#include "support/FakePositionSource.h"

#include "kit/foundation/Clock.h"

namespace testsupport {

void FakePositionSource::report(double latitude, double longitude, double horizontalAccuracy,
                                double verticalAccuracy) {
    QGeoPositionInfo info(QGeoCoordinate(latitude, longitude), kit::Clock::now());
    // A negative accuracy leaves that attribute unset; the default vertical accuracy of -1 adds
    // none.
    if (horizontalAccuracy >= 0) {
        info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, horizontalAccuracy);
    }
    if (verticalAccuracy >= 0) {
        info.setAttribute(QGeoPositionInfo::VerticalAccuracy, verticalAccuracy);
    }
    m_last = info;
    Q_EMIT positionUpdated(info);
}

void FakePositionSource::fail(Error error) {
    m_error = error;
    Q_EMIT errorOccurred(error);
}

QGeoPositionInfo FakePositionSource::lastKnownPosition(bool fromSatellitePositioningMethodsOnly) const {
    (void)fromSatellitePositioningMethodsOnly;
    return m_last;
}

} // namespace testsupport
