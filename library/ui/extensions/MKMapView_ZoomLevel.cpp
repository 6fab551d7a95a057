/*
 * Converts between geographic coordinates and a Mercator pixel space, and between zoom levels and
 * the spans a map view shows. A zoom level becomes a scale factor of 2^(20 − level) world pixels
 * per view pixel. The view's size times that factor, centred on the centre's pixel, is converted
 * back to degrees at its edges to give the span. Reading the level reverses this, using the
 * region's longitude span only. Pixel values are rounded both when made and when read, so
 * conversions land on whole pixels.
 */
#include "ui/extensions/MKMapView_ZoomLevel.h"

#include "kit/ui/map/MapView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kMercatorOffset = 268435456.0;       // 2^28
constexpr double kMercatorRadius = 85445659.44705395; // 2^28 / pi
constexpr double kPi = std::numbers::pi;
constexpr int kSpanBaseLevel = 20;
constexpr int kReadBaseLevel = 21;

} // namespace

namespace MKMapView_ZoomLevel {

// Longitude 0 maps to 2^28 and longitude 180 to 2^29, so the world is 2^29 pixels wide.
double longitudeToPixelSpaceX(double longitude) {
    return std::round(kMercatorOffset + kMercatorRadius * longitude * kPi / 180.0);
}

double latitudeToPixelSpaceY(double latitude) {
    // The sine and the logarithm are taken in single precision, the rest in double.
    const float sine = std::sin(static_cast<float>(latitude * kPi / 180.0));
    const float logarithm = std::log((1.0f + sine) / (1.0f - sine));
    // The equator gives 2^28; y grows toward the south, so northern latitudes give smaller y.
    return std::round(kMercatorOffset - kMercatorRadius * static_cast<double>(logarithm) / 2.0);
}

double pixelSpaceXToLongitude(double pixelX) {
    return ((std::round(pixelX) - kMercatorOffset) / kMercatorRadius) * 180.0 / kPi;
}

double pixelSpaceYToLatitude(double pixelY) {
    return (kPi / 2.0 - 2.0 * std::atan(std::exp((std::round(pixelY) - kMercatorOffset) / kMercatorRadius))) *
           180.0 / kPi;
}

kit::CoordinateSpan coordinateSpanWithMapView(const kit::MapView& mapView,
                                              const QGeoCoordinate& centerCoordinate, unsigned zoomLevel) {
    const double centreX = longitudeToPixelSpaceX(centerCoordinate.longitude());
    const double centreY = latitudeToPixelSpaceY(centerCoordinate.latitude());
    // Level 20 gives scale 1 and level 18 gives 4, so a 320-pixel-wide view then spans 1280 world
    // pixels.
    const double scale = std::pow(2.0, kSpanBaseLevel - static_cast<double>(zoomLevel));
    const double scaledWidth = mapView.width() * scale;
    const double scaledHeight = mapView.height() * scale;
    const double left = centreX - scaledWidth / 2;
    const double top = centreY - scaledHeight / 2;

    kit::CoordinateSpan span;
    span.longitudeDelta = pixelSpaceXToLongitude(left + scaledWidth) - pixelSpaceXToLongitude(left);
    // Negated because the bottom edge has the larger y and so the smaller latitude.
    span.latitudeDelta = -(pixelSpaceYToLatitude(top + scaledHeight) - pixelSpaceYToLatitude(top));
    return span;
}

void setCenterCoordinate(kit::MapView& mapView, const QGeoCoordinate& centerCoordinate, unsigned zoomLevel,
                         bool animated) {
    const unsigned level = std::min(zoomLevel, kMaximumZoomLevel);
    mapView.setRegion({centerCoordinate, coordinateSpanWithMapView(mapView, centerCoordinate, level)},
                      animated);
}

int getZoomLevel(const kit::MapView& mapView) {
    const double longitudeDelta = mapView.region().span.longitudeDelta;
    const double level =
        kReadBaseLevel -
        std::round(std::log2(longitudeDelta * kMercatorRadius * kPi / (mapView.width() * 180.0)));
    // A map with no width (or no span) has no zoom level; a number cannot hold an infinite one.
    if (!std::isfinite(level)) {
        return 0;
    }
    return static_cast<int>(
        std::clamp(level, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

} // namespace MKMapView_ZoomLevel
