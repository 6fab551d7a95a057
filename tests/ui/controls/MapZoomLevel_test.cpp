#include "ui/extensions/MKMapView_ZoomLevel.h"

#include <gtest/gtest.h>

using namespace MKMapView_ZoomLevel;

TEST(MKMapView_ZoomLevel, PixelSpaceOfLongitudesAndLatitudes) {
    EXPECT_EQ(longitudeToPixelSpaceX(0), 268435456.0);
    EXPECT_EQ(longitudeToPixelSpaceX(180), 536870912.0);
    EXPECT_EQ(longitudeToPixelSpaceX(-180), 0.0);
    EXPECT_EQ(latitudeToPixelSpaceY(0), 268435456.0);
    EXPECT_LT(latitudeToPixelSpaceY(59.33), 268435456.0) << "north is up";

    for (const double longitude : {-122.4, 0.0, 18.07, 179.9}) {
        EXPECT_NEAR(pixelSpaceXToLongitude(longitudeToPixelSpaceX(longitude)), longitude, 1e-6);
    }
    for (const double latitude : {-33.9, 0.0, 59.33, 78.2}) {
        EXPECT_NEAR(pixelSpaceYToLatitude(latitudeToPixelSpaceY(latitude)), latitude, 1e-4);
    }
}

TEST(MKMapView_ZoomLevel, TheLevelReadBackIsOneAboveTheLevelThatSetTheSpan) {
    const QSizeF map(375, 400);
    for (const unsigned level : {3u, 10u, 14u, 17u}) {
        const CoordinateSpan span = coordinateSpanForMapSize(map, 59.33, 18.07, level);
        EXPECT_GT(span.longitudeDelta, 0) << level;
        EXPECT_GT(span.latitudeDelta, 0) << level;
        EXPECT_EQ(zoomLevelForLongitudeDelta(span.longitudeDelta, map.width()), static_cast<int>(level) + 1)
            << level;
    }
    const CoordinateSpan wide = coordinateSpanForMapSize(map, 59.33, 18.07, 10);
    const CoordinateSpan close = coordinateSpanForMapSize(map, 59.33, 18.07, 11);
    EXPECT_NEAR(wide.longitudeDelta / close.longitudeDelta, 2, 1e-3) << "each level halves the span";
}

TEST(MKMapView_ZoomLevel, AMapWithNoWidthHasLevelZero) {
    EXPECT_EQ(zoomLevelForLongitudeDelta(0.05, 0), 0);
    EXPECT_EQ(zoomLevelForLongitudeDelta(0, 375), 0);
}
