#pragma once

#include "kit/ui/map/MapGeometry.h"

#include <QGeoCoordinate>

namespace kit {
class MapView;
}

/// Zoom levels of the map view, on a Mercator pixel space 2^29 pixels around whose origin is
/// the top-left corner of the world (longitude 0 and the equator at 2^28).
namespace MKMapView_ZoomLevel {

/// The largest zoom level a map is set to.
constexpr unsigned kMaximumZoomLevel = 28;

/// Shows `centerCoordinate` at `zoomLevel` (at most 28).
void setCenterCoordinate(kit::MapView& mapView, const QGeoCoordinate& centerCoordinate, unsigned zoomLevel,
                         bool animated);
/// The map's zoom level, read from its region. It reads one level higher than the level that set
/// the region; 0 for a map with no width or no span.
int getZoomLevel(const kit::MapView& mapView);
/// The span `mapView` shows around `centerCoordinate` at `zoomLevel`.
kit::CoordinateSpan coordinateSpanWithMapView(const kit::MapView& mapView,
                                              const QGeoCoordinate& centerCoordinate, unsigned zoomLevel);

double longitudeToPixelSpaceX(double longitude);
double latitudeToPixelSpaceY(double latitude);
double pixelSpaceXToLongitude(double pixelX);
double pixelSpaceYToLatitude(double pixelY);

} // namespace MKMapView_ZoomLevel
