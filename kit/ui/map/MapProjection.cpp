/*
 * Converts between latitude/longitude and flat Web Mercator map points, and between coordinate
 * regions and map rectangles. Longitude maps linearly to x; latitude goes through the Mercator
 * formula to y and back through its inverse. Region conversion projects corners and centre, then
 * widens the rectangle so the centre stays in its middle.
 */
#include "kit/ui/map/MapProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

MapPoint MapProjection::mapPointForCoordinate(const QGeoCoordinate& coordinate) {
    // Clamping to ±kMaximumLatitude keeps y finite; at ±90° tan and 1/cos grow without bound.
    const double latitude = radians(std::clamp(coordinate.latitude(), -kMaximumLatitude, kMaximumLatitude));
    const double x = (coordinate.longitude() + 180.0) / 360.0;
    // Example: latitude 0 gives log(0 + 1) = 0, so y = 0.5; longitude 0 gives x = 0.5. The point
    // (0°, 0°) is the middle of the world.
    const double y = (1.0 - std::log(std::tan(latitude) + 1.0 / std::cos(latitude)) / std::numbers::pi) / 2.0;
    return {x * kWorldSize, y * kWorldSize};
}

QGeoCoordinate MapProjection::coordinateForMapPoint(const MapPoint& point) {
    const double longitude = point.x() / kWorldSize * 360.0 - 180.0;
    // Inverse of the formula above: y = kWorldSize/2 gives sinh(0) = 0, so latitude 0.
    const double latitude =
        degrees(std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * point.y() / kWorldSize))));
    return {latitude, longitude};
}

MapRect MapProjection::mapRectForRegion(const CoordinateRegion& region) {
    const double halfLatitude = region.span.latitudeDelta / 2;
    const double halfLongitude = region.span.longitudeDelta / 2;
    const QGeoCoordinate& centre = region.center;
    const MapPoint topLeft = mapPointForCoordinate(
        QGeoCoordinate(centre.latitude() + halfLatitude, centre.longitude() - halfLongitude));
    const MapPoint bottomRight = mapPointForCoordinate(
        QGeoCoordinate(centre.latitude() - halfLatitude, centre.longitude() + halfLongitude));
    const MapPoint middle = mapPointForCoordinate(centre);
    // Mercator stretches northwards: keep the centre in the middle, as large as the span needs.
    const double halfWidth = (bottomRight.x() - topLeft.x()) / 2;
    // North and south of the centre stretch by different amounts, so the larger half is taken for
    // both sides.
    const double halfHeight = std::max(middle.y() - topLeft.y(), bottomRight.y() - middle.y());
    return MapRect(middle.x() - halfWidth, middle.y() - halfHeight, 2 * halfWidth, 2 * halfHeight);
}

CoordinateRegion MapProjection::regionForMapRect(const MapRect& rect) {
    const QGeoCoordinate topLeft = coordinateForMapPoint(rect.topLeft());
    const QGeoCoordinate bottomRight = coordinateForMapPoint(rect.bottomRight());
    CoordinateRegion region;
    region.center = coordinateForMapPoint(rect.center());
    region.span.latitudeDelta = topLeft.latitude() - bottomRight.latitude();
    // Longitude is linear in x, so its span comes straight from the width; latitude span uses the
    // corners.
    region.span.longitudeDelta = rect.width() / kWorldSize * 360.0;
    return region;
}

} // namespace kit
