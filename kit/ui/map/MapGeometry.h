#pragma once

#include <QGeoCoordinate>
#include <QPointF>
#include <QRectF>

namespace kit {

/// The size of a map area in degrees.
struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

/// A map area: its centre and its span.
struct CoordinateRegion {
    QGeoCoordinate center;
    CoordinateSpan span;
};

/// A point of the map's flat plane (Web Mercator): x grows eastwards from longitude −180°, y
/// southwards from the projection's northern edge; the whole world is `kWorldSize` wide and high.
using MapPoint = QPointF;
/// A rectangle of the map's flat plane.
using MapRect = QRectF;

} // namespace kit
