/*
 * Checks the map zoom helpers two ways: the conversion between longitude/latitude and a fixed
 * pixel space, including round trips within tolerance, and setting a centre and level on a sized
 * map. The level read back is one above the level that was set, and spans for neighbouring levels
 * differ by a factor of two.
 */
#include "kit/ui/map/MapView.h"
#include "ui/extensions/MKMapView_ZoomLevel.h"

#include <gtest/gtest.h>

using namespace MKMapView_ZoomLevel;

TEST(MKMapView_ZoomLevel, PixelSpaceOfLongitudesAndLatitudes) {
    // In this pixel space both axes are centred at 268435456, and longitude runs from 0 at -180 to
    // 536870912 at 180.
    EXPECT_EQ(longitudeToPixelSpaceX(0), 268435456.0);
    EXPECT_EQ(longitudeToPixelSpaceX(180), 536870912.0);
    EXPECT_EQ(longitudeToPixelSpaceX(-180), 0.0);
    EXPECT_EQ(latitudeToPixelSpaceY(0), 268435456.0);
    // A northern latitude maps to a smaller Y, so Y grows southward.
    EXPECT_LT(latitudeToPixelSpaceY(59.33), 268435456.0) << "north is up";

    for (const double longitude : {-122.4, 0.0, 18.07, 179.9}) {
        EXPECT_NEAR(pixelSpaceXToLongitude(longitudeToPixelSpaceX(longitude)), longitude, 1e-6);
    }
    for (const double latitude : {-33.9, 0.0, 59.33, 78.2}) {
        // Latitude round trips get a looser tolerance (1e-4) than longitude ones (1e-6).
        EXPECT_NEAR(pixelSpaceYToLatitude(latitudeToPixelSpaceY(latitude)), latitude, 1e-4);
    }
}

TEST(MKMapView_ZoomLevel, TheLevelReadBackIsOneAboveTheLevelThatSetTheRegion) {
    kit::MapView map;
    // A map must have a size, because `getZoomLevel` depends on its width; the next test shows a
    // zero-width map gives level 0.
    map.resize(375, 400);
    const QGeoCoordinate centre(59.33, 18.07);
    for (const unsigned level : {3u, 10u, 14u, 17u}) {
        setCenterCoordinate(map, centre, level, false);
        EXPECT_NEAR(map.centerCoordinate().latitude(), centre.latitude(), 1e-6) << level;
        EXPECT_NEAR(map.centerCoordinate().longitude(), centre.longitude(), 1e-6) << level;
        EXPECT_EQ(getZoomLevel(map), static_cast<int>(level) + 1) << level;
    }
    const kit::CoordinateSpan wide = coordinateSpanWithMapView(map, centre, 10);
    const kit::CoordinateSpan close = coordinateSpanWithMapView(map, centre, 11);
    EXPECT_GT(wide.latitudeDelta, 0);
    // Going from level 10 to 11 must halve the longitude span, within 1e-3.
    EXPECT_NEAR(wide.longitudeDelta / close.longitudeDelta, 2, 1e-3) << "each level halves the span";
}

TEST(MKMapView_ZoomLevel, AMapWithNoWidthHasLevelZero) {
    kit::MapView map;
    map.resize(0, 0);
    EXPECT_EQ(getZoomLevel(map), 0);
}
