/*
 * Stores position and accuracy together and emits one change for both.
 */
#include "kit/ui/map/MapUserLocation.h"

namespace kit {

void MapUserLocation::update(const QGeoCoordinate& coordinate, double horizontalAccuracy) {
    m_coordinate = coordinate;
    m_horizontalAccuracy = horizontalAccuracy;
    Q_EMIT changed();
}

} // namespace kit
