#pragma once

#include <QSizeF>

/// Zoom levels of the map view, on a Mercator pixel space 2^29 pixels around whose origin is
/// the top-left corner of the world (longitude 0 and the equator at 2^28).
namespace MKMapView_ZoomLevel {

/// The largest zoom level a map is set to.
constexpr unsigned kMaximumZoomLevel = 28;

/// A latitude and a longitude extent, in degrees.
struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

double longitudeToPixelSpaceX(double longitude);
double latitudeToPixelSpaceY(double latitude);
double pixelSpaceXToLongitude(double pixelX);
double pixelSpaceYToLatitude(double pixelY);

/// The span a map of `mapSize` points shows around the centre at `zoomLevel`.
CoordinateSpan coordinateSpanForMapSize(const QSizeF& mapSize, double centreLatitude, double centreLongitude,
                                        unsigned zoomLevel);

/// The zoom level of a map `mapWidth` points wide showing `longitudeDelta` degrees. It reads one
/// level higher than the level that set the span. 0 when the width or the span is empty.
int zoomLevelForLongitudeDelta(double longitudeDelta, double mapWidth);

} // namespace MKMapView_ZoomLevel
