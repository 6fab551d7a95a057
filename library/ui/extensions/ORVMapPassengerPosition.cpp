/*
 * Subscribes a map to the location manager's update notifications and shows each location they
 * carry, plus the newest one already known. Notifications whose object is not a location are
 * ignored.
 */
#include "ui/extensions/ORVMapPassengerPosition.h"

#include "core/ORVLocationManager.h"

#include "kit/ui/map/MapView.h"

#include <QPointer>

namespace ORVMapPassengerPosition {

namespace {

void show(kit::MapView* map, const kit::Location& location) {
    // A location with an invalid coordinate is skipped, leaving the shown position as it was.
    if (location.coordinate().isValid()) {
        map->updateUserLocation(location.coordinate(), location.horizontalAccuracy());
    }
}

} // namespace

void follow(kit::MapView* map) {
    if (!map) {
        return;
    }
    ORVLocationManager& locations = ORVLocationManager::sharedManager();
    QPointer<kit::MapView> guarded(map);
    locations.registerForUpdateNotifications(map, [guarded](const kit::Notification& notification) {
        if (guarded && notification.object.canConvert<kit::Location>()) {
            show(guarded, notification.object.value<kit::Location>());
        }
    });
    if (const std::optional<kit::Location> newest = locations.mostRecentLocation()) {
        show(map, *newest);
    }
}

} // namespace ORVMapPassengerPosition
