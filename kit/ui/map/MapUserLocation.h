#pragma once

#include "kit/ui/map/MapAnnotation.h"

namespace kit {

/// The passenger's own position on a map: set by the location service through the map view.
/// Its horizontal accuracy is in metres; negative means unknown.
class MapUserLocation : public MapAnnotation {
    Q_OBJECT
public:
    QGeoCoordinate coordinate() const override { return m_coordinate; }
    double horizontalAccuracy() const { return m_horizontalAccuracy; }
    /// Whether a position has arrived.
    bool isLocated() const { return m_coordinate.isValid(); }
    void update(const QGeoCoordinate& coordinate, double horizontalAccuracy);

private:
    QGeoCoordinate m_coordinate;
    double m_horizontalAccuracy = -1;
};

} // namespace kit
