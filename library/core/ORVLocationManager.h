#pragma once

#include "kit/foundation/NotificationCenter.h"
#include "kit/services/location/Location.h"
#include "kit/services/location/LocationManagerDelegate.h"

#include <QString>
#include <memory>
#include <optional>

namespace kit {
class LocationManager;
}

/// The library's one owner of the device's position. It asks to use the position while the
/// application is in use, starts and stops updates on request, keeps the newest position and
/// whether access to the position was found denied (stored under "locationDenied" whenever
/// updates are started or stopped), reports each position to usage analytics, and spreads
/// every new position, or a failure, as "UpdateLocationNotification" (object: the newest
/// `kit::Location`, or none after a failure).
///
/// Screens never talk to the location service themselves: they register here for the
/// notification and read `mostRecentLocation()`. The application delegate copies a stored
/// "locationDenied" back at launch with `setLocationDenied(true)`.
class ORVLocationManager : public kit::LocationManagerDelegate {
public:
    static inline const QString UpdateLocationNotification = QStringLiteral("UpdateLocationNotification");
    /// The user-defaults key of the denied flag.
    static inline const QString LocationDeniedKey = QStringLiteral("locationDenied");

    /// Over the device's location service: ten-metre accuracy, permission asked for while in
    /// use, updates not started.
    ORVLocationManager();
    /// Over `locationManager` (tests give one over a source of their own).
    explicit ORVLocationManager(std::unique_ptr<kit::LocationManager> locationManager);
    ~ORVLocationManager() override;

    static ORVLocationManager& sharedManager();

    /// Whether location services are switched on for the device.
    static bool isServiceEnabled();

    /// Starts updates, then stores whether the permission is denied.
    void startUpdates();
    /// Stops updates, then stores whether the permission is denied.
    void stopUpdates();

    /// Calls `selector` with every "UpdateLocationNotification", from any sender, until
    /// `observer` is unregistered or destroyed.
    void registerForUpdateNotifications(QObject* observer, kit::NotificationCenter::Handler selector);
    void unregisterForNotifications(QObject* observer);

    /// The newest position reported; none before the first.
    std::optional<kit::Location> mostRecentLocation() const { return m_mostRecentLocation; }
    bool locationDenied() const { return m_locationDenied; }
    void setLocationDenied(bool denied) { m_locationDenied = denied; }
    kit::LocationManager& locationManager() { return *m_locationManager; }

    void locationManagerDidUpdateLocations(kit::LocationManager& manager,
                                           const QList<kit::Location>& locations) override;
    void locationManagerDidFailWithError(kit::LocationManager& manager, const kit::Error& error) override;

private:
    void storeLocationDenied();

    // This object as the location manager's delegate, which is held weakly; it goes with this
    // object (it owns nothing).
    std::shared_ptr<kit::LocationManagerDelegate> m_asDelegate;
    std::unique_ptr<kit::LocationManager> m_locationManager;
    std::optional<kit::Location> m_mostRecentLocation;
    bool m_locationDenied = false;
};
