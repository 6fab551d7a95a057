/*
 * Wraps a kit::LocationManager as its own delegate: construction sets ten-metre accuracy and asks
 * for when-in-use permission, while startUpdates and stopUpdates switch the feed and persist the
 * denied flag. Each delivered batch yields one position that is kept, posted as
 * UpdateLocationNotification and passed to usage analytics. A failure posts the notification
 * without an object and is ignored while the flag is set.
 */
#include "core/ORVLocationManager.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/services/location/LocationManager.h"

namespace {

// Usage analytics keeps the newest position for the events that follow.
void reportLocation(const kit::Location& location) {
    kit::UsageAnalytics::sharedInstance().setLatitude(
        location.coordinate().latitude(), location.coordinate().longitude(),
        static_cast<float>(location.horizontalAccuracy()), static_cast<float>(location.verticalAccuracy()));
}

} // namespace

ORVLocationManager::ORVLocationManager() : ORVLocationManager(std::make_unique<kit::LocationManager>()) {}

// The no-op deleter means the shared pointer handed to the location manager never destroys this
// object.
ORVLocationManager::ORVLocationManager(std::unique_ptr<kit::LocationManager> locationManager)
    : m_asDelegate(this, [](kit::LocationManagerDelegate*) {}),
      m_locationManager(std::move(locationManager)) {
    m_locationManager->setDelegate(m_asDelegate);
    m_locationManager->setDesiredAccuracy(kit::LocationManager::AccuracyNearestTenMeters);
    m_locationManager->requestWhenInUseAuthorization();
}

ORVLocationManager::~ORVLocationManager() = default;

ORVLocationManager& ORVLocationManager::sharedManager() {
    return kit::shared<ORVLocationManager>();
}

bool ORVLocationManager::isServiceEnabled() {
    return kit::LocationManager::locationServicesEnabled();
}

void ORVLocationManager::startUpdates() {
    m_locationManager->startUpdatingLocation();
    storeLocationDenied();
}

void ORVLocationManager::stopUpdates() {
    m_locationManager->stopUpdatingLocation();
    storeLocationDenied();
}

// The flag is recomputed from the platform's authorization status, overwriting any value set by
// setLocationDenied or a failure, then persisted under LocationDeniedKey.
void ORVLocationManager::storeLocationDenied() {
    m_locationDenied =
        kit::LocationManager::authorizationStatus() == kit::LocationAuthorization::Status::Denied;
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    defaults.setBool(m_locationDenied, LocationDeniedKey);
    defaults.synchronize();
}

void ORVLocationManager::registerForUpdateNotifications(QObject* observer,
                                                        kit::NotificationCenter::Handler selector) {
    kit::NotificationCenter::defaultCenter().addObserver(observer, UpdateLocationNotification,
                                                         std::move(selector));
}

void ORVLocationManager::unregisterForNotifications(QObject* observer) {
    kit::NotificationCenter::defaultCenter().removeObserver(observer, UpdateLocationNotification);
}

void ORVLocationManager::locationManagerDidUpdateLocations(kit::LocationManager& manager,
                                                           const QList<kit::Location>& locations) {
    (void)manager;
    // An empty batch posts nothing and keeps the previous position.
    if (locations.isEmpty()) {
        return;
    }
    // Only the last entry is used; a batch of three positions posts one notification, for the
    // third.
    const kit::Location newest = locations.last();
    // A delivered position shows access works, so a denied flag restored at launch or left by a
    // failure is cleared.
    m_locationDenied = false;
    m_mostRecentLocation = newest;
    kit::NotificationCenter::defaultCenter().postNotification(UpdateLocationNotification,
                                                              QVariant::fromValue(newest));
    reportLocation(newest);
}

void ORVLocationManager::locationManagerDidFailWithError(kit::LocationManager& manager,
                                                         const kit::Error& error) {
    (void)manager;
    // While denied, later failures neither stop updates again nor notify observers.
    if (m_locationDenied) {
        return;
    }
    // Only a denial error stops updates, and stopUpdates then re-reads the authorization status,
    // which may reset the flag; other errors just notify.
    if (error.domain == kit::LocationManager::ErrorDomain && error.code == kit::LocationManager::Denied) {
        m_locationDenied = true;
        stopUpdates();
    }
    kit::NotificationCenter::defaultCenter().postNotification(UpdateLocationNotification);
}
