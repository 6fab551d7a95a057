#pragma once

#include "kit/ui/map/MapGeometry.h"

namespace kit {

/// Web Mercator between coordinates and map points.
class MapProjection {
public:
    /// The width and height of the whole world in map points.
    static constexpr double kWorldSize = 268435456.0;
    /// The projection cuts off the poles here.
    static constexpr double kMaximumLatitude = 85.05112878;

    static MapPoint mapPointForCoordinate(const QGeoCoordinate& coordinate);
    static QGeoCoordinate coordinateForMapPoint(const MapPoint& point);
    /// The rectangle that holds `region` (its spans around its centre).
    static MapRect mapRectForRegion(const CoordinateRegion& region);
    /// The region a rectangle covers.
    static CoordinateRegion regionForMapRect(const MapRect& rect);
};

} // namespace kit
