#pragma once

#include "kit/foundation/Error.h"
#include "kit/services/location/Location.h"
#include "kit/services/location/LocationAuthorization.h"
#include "kit/services/location/LocationManagerDelegate.h"

#include <QGeoPositionInfoSource>
#include <QObject>
#include <memory>
#include <optional>

namespace kit {

/// The device's position, over a Qt Positioning source, in place of the phone's location
/// service.
///
/// Updates run while they are started and the application is allowed to use the position
/// (`LocationAuthorization`); a manager started before the passenger answered waits for the
/// answer. Starting while the position is denied or restricted, or with location services
/// switched off, fails with `ErrorCode::Denied`, as does a permission withdrawn while
/// updating. Failures of the source arrive as `Denied` (no access) or `LocationUnknown`.
/// Delegate calls arrive on the main thread; failures of starting arrive on the next turn of
/// the scheduler.
class LocationManager : public QObject {
    Q_OBJECT
public:
    static inline const QString ErrorDomain = QStringLiteral("LocationErrorDomain");
    enum ErrorCode { LocationUnknown = 0, Denied = 1 };

    /// Desired accuracies, in metres.
    static constexpr double AccuracyBest = -1;
    static constexpr double AccuracyNearestTenMeters = 10;
    static constexpr double AccuracyHundredMeters = 100;
    static constexpr double AccuracyKilometer = 1000;

    /// Positions come from `source`; without one, from `defaultPositionSource()`.
    explicit LocationManager(std::unique_ptr<QGeoPositionInfoSource> source = nullptr);
    ~LocationManager() override;

    static LocationAuthorization::Status authorizationStatus();
    static bool locationServicesEnabled();

    std::shared_ptr<LocationManagerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<LocationManagerDelegate>& delegate) { m_delegate = delegate; }

    double desiredAccuracy() const { return m_desiredAccuracy; }
    /// Metres; up to a hundred metres prefers satellite positioning.
    void setDesiredAccuracy(double metres);

    void requestWhenInUseAuthorization();
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return m_updating; }

    /// The newest position reported; none before the first.
    std::optional<Location> location() const { return m_location; }

    /// The source positions come from; none when the device has none.
    QGeoPositionInfoSource* positionSource() const { return m_source.get(); }

private:
    void authorizationChanged();
    void follow();
    void positionUpdated(const QGeoPositionInfo& info);
    void sourceFailed(QGeoPositionInfoSource::Error error);
    void fail(ErrorCode code);
    bool isAllowed() const;

    std::unique_ptr<QGeoPositionInfoSource> m_source;
    std::weak_ptr<LocationManagerDelegate> m_delegate;
    double m_desiredAccuracy = AccuracyBest;
    bool m_updating = false;
    bool m_sourceRunning = false;
    LocationAuthorization::Status m_lastStatus;
    std::optional<Location> m_location;
};

} // namespace kit
