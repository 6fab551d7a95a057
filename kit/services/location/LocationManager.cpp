/*
 * Runs a position source only while updates are requested and the shared authorization allows
 * them, and relays positions and failures to a weakly held delegate. Each change of the request
 * flag or of `LocationAuthorization` goes through `follow`, which starts or stops the source and
 * reports why a wanted update cannot run. Source failures are reported at once and start failures
 * on the next scheduler turn. Positions or failures arriving while the source is stopped are
 * dropped.
 */
#include "kit/services/location/LocationManager.h"

#include "kit/foundation/Scheduler.h"
#include "kit/services/location/DefaultPositionSource.h"

namespace kit {

LocationManager::LocationManager(std::unique_ptr<QGeoPositionInfoSource> source)
    : m_source(source ? std::move(source) : defaultPositionSource()),
      m_lastStatus(LocationAuthorization::shared().status()) {
    if (m_source) {
        connect(m_source.get(), &QGeoPositionInfoSource::positionUpdated, this,
                &LocationManager::positionUpdated);
        connect(m_source.get(), &QGeoPositionInfoSource::errorOccurred, this, &LocationManager::sourceFailed);
    }
    connect(&LocationAuthorization::shared(), &LocationAuthorization::changed, this,
            &LocationManager::authorizationChanged);
}

LocationManager::~LocationManager() {
    if (m_source && m_sourceRunning) {
        m_source->stopUpdates();
    }
}

LocationAuthorization::Status LocationManager::authorizationStatus() {
    return LocationAuthorization::shared().status();
}

bool LocationManager::locationServicesEnabled() {
    return LocationAuthorization::shared().locationServicesEnabled();
}

void LocationManager::setDesiredAccuracy(double metres) {
    m_desiredAccuracy = metres;
    if (m_source) {
        // AccuracyBest (-1), 10 and 100 metres prefer satellites; 1000 metres allows any method.
        // With no source, the value is only stored.
        m_source->setPreferredPositioningMethods(metres <= AccuracyHundredMeters
                                                     ? QGeoPositionInfoSource::SatellitePositioningMethods
                                                     : QGeoPositionInfoSource::AllPositioningMethods);
    }
}

void LocationManager::requestWhenInUseAuthorization() {
    LocationAuthorization::shared().requestWhenInUseAuthorization();
}

void LocationManager::startUpdatingLocation() {
    m_updating = true;
    follow();
}

void LocationManager::stopUpdatingLocation() {
    m_updating = false;
    follow();
}

bool LocationManager::isAllowed() const {
    return locationServicesEnabled() &&
           authorizationStatus() == LocationAuthorization::Status::AuthorizedWhenInUse;
}

void LocationManager::authorizationChanged() {
    const LocationAuthorization::Status status = authorizationStatus();
    // The changed signal also fires for the services switch, so the delegate is told only when the
    // status itself differs.
    if (status != m_lastStatus) {
        m_lastStatus = status;
        if (std::shared_ptr<LocationManagerDelegate> delegate = m_delegate.lock()) {
            delegate->locationManagerDidChangeAuthorizationStatus(*this, status);
        }
    }
    follow();
}

// Runs the source exactly while updates are wanted and allowed; tells of a refusal.
void LocationManager::follow() {
    const bool run = m_updating && isAllowed() && m_source;
    if (run && !m_sourceRunning) {
        m_sourceRunning = true;
        m_source->startUpdates();
    } else if (!run && m_sourceRunning) {
        m_sourceRunning = false;
        m_source->stopUpdates();
    }
    // Nothing needs reporting when updates are not wanted or the source is running.
    if (!m_updating || run) {
        return;
    }
    // Being wanted but not running while allowed means there is no source, which gives
    // LocationUnknown. Otherwise services switched off, Denied or Restricted give Denied, while
    // NotDetermined with services on waits silently.
    if (isAllowed()) {
        fail(LocationUnknown); // allowed, but the device has no source
    } else if (!locationServicesEnabled() ||
               authorizationStatus() != LocationAuthorization::Status::NotDetermined) {
        fail(Denied); // a status not determined yet waits for the passenger's answer
    }
}

void LocationManager::positionUpdated(const QGeoPositionInfo& info) {
    // Updates still arriving after a stop, or without a valid position, are dropped.
    if (!m_sourceRunning || !info.isValid()) {
        return;
    }
    m_location = Location::fromPositionInfo(info);
    if (std::shared_ptr<LocationManagerDelegate> delegate = m_delegate.lock()) {
        delegate->locationManagerDidUpdateLocations(*this, {*m_location});
    }
}

void LocationManager::sourceFailed(QGeoPositionInfoSource::Error error) {
    if (error == QGeoPositionInfoSource::NoError || !m_sourceRunning) {
        return;
    }
    // AccessError becomes Denied, and any other source error becomes LocationUnknown.
    const Error failure{
        ErrorDomain, error == QGeoPositionInfoSource::AccessError ? Denied : LocationUnknown, {}};
    if (std::shared_ptr<LocationManagerDelegate> delegate = m_delegate.lock()) {
        delegate->locationManagerDidFailWithError(*this, failure);
    }
}

void LocationManager::fail(ErrorCode code) {
    // Deferred, so the delegate is not called from inside startUpdatingLocation or a signal
    // handler. The delegate is looked up when the call runs.
    Scheduler::shared().after(0, this, [this, code] {
        if (std::shared_ptr<LocationManagerDelegate> delegate = m_delegate.lock()) {
            delegate->locationManagerDidFailWithError(*this, Error{ErrorDomain, code, {}});
        }
    });
}

} // namespace kit
