// The order map: the car marker from a stored order, zooming to fit the car and the passenger,
// the car's glide, and how the passenger's drags and wheel turns stop the following until the
// find-position button is pressed.
#include "LibraryImplementation.h"
#include "kit/gestures/Finger.h"
#include "support/TestSupport.h"

#include "booking/DbOrder.h"
#include "booking/ORVOrderManager.h"
#include "core/OrvantaLibrary.h"
#include "orders/ORVAnnotationView.h"
#include "orders/ORVOrderMapView.h"
#include "orders/ORVPointAnnotation.h"
#include "ui/ORVStyledControls.h"

#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/layout/LayoutLoader.h"
#include "kit/ui/map/MapProjection.h"
#include "kit/ui/map/MapUserLocation.h"
#include "kit/ui/map/MapView.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using testsupport::advance;

namespace {

// Where showCar puts the car. Tests that expect nothing to move compare the car's coordinate with
// this place again after the animations have had time to run.
const QGeoCoordinate kCar(59.3326, 18.0649);
// The view is 375 by 600; what the fit may use is that less its padding.
constexpr double kFitWidth = 375 - 32 - 32;
// Worked out, the fit may use 311 by 320, so the width is the smaller side and fittedSide reads
// scale times 311.
constexpr double kFitHeight = 600 - 32 - 248;

// One entry of DeliveryCompanyInformation. The colour, vehicle id and short name come back on the
// marker as ball colour, vehicle number and subtitle: "77" and "Kurir" read as 77 and "Kurir".
QJsonObject company(const QString& colour, const QString& vehicleId, const QString& shortName) {
    return {{"Name", QString("Taxi " + shortName)},
            {"Color", colour},
            {"VehicleId", vehicleId},
            {"ShortName", shortName}};
}

// Latitude and longitude are taken as QJsonValue so tests can store numbers, numeric strings,
// null, objects or out-of-range values. An empty companies array stands for an order with no
// company.
QJsonObject orderJson(int id, const QJsonValue& latitude, const QJsonValue& longitude, QJsonArray companies) {
    return {{"OrderId", id},
            {"Status", "underway"},
            {"From", QJsonObject{{"StreetName", "Drottninggatan"}, {"City", "Stockholm"}}},
            {"VehicleLatitude", latitude},
            {"VehicleLongitude", longitude},
            {"DeliveryCompanyInformation", companies}};
}

// Saves through the shared order manager and hands back the stored record. Tests that build their
// own views count OrderIds up from 10 or 30 so their orders stay apart, while showCar and the
// second set-up test both use OrderId 1.
std::shared_ptr<DbOrder> stored(const QJsonObject& json) {
    return ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(
        json, QStringLiteral("eva.lind@brisvane.se"), false);
}

class OrderMap : public testing::Test {
protected:
    // Also run a second time from inside the drag-or-wheel test, so each run must leave a wholly
    // new view. Assigning a new unique_ptr drops the previous view.
    void SetUp() override {
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        view = std::make_unique<ORVOrderMapView>();
        view->resize(375, 600);
        // Every test view gets awakeFromNib before it is used, as the fresh views in the loops
        // below do too.
        view->awakeFromNib();
        view->show();
    }

    kit::MapView& map() { return *view->mapView(); }

    /// Puts the car of a yellow company on the map at `kCar`.
    void showCar() {
        view->setupMapViewForOrder(*stored(
            orderJson(1, kCar.latitude(), kCar.longitude(), {company("yellow", "123", "Taxi Kurir")})));
    }

    /// The side of the square the map was last fitted to, from its zoom.
    double fittedSide() const { return view->mapView()->scale() * std::min(kFitWidth, kFitHeight); }

    // 120 units of angle delta is one notch, so the sign of notches picks the direction. sendEvent
    // delivers straight to the map view, so the wheel is handled before the next line runs.
    void wheel(int notches) {
        const QPointF at(180, 150);
        QWheelEvent event(at, view->mapView()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event goes to the map view rather than the order view, which is where the
        // passenger's wheel turns land.
        QApplication::sendEvent(view->mapView(), &event);
    }

    // Held by pointer so SetUp can replace the view between the passes of a single test.
    std::unique_ptr<ORVOrderMapView> view;
    testsupport::Finger finger;
};

} // namespace

TEST_F(OrderMap, MarkerColoursFollowTheCompanyColourWhateverItsCase) {
    const QColor white(255, 255, 255);
    const struct {
        const char* colour; // null: no company at all
        QColor car;
        QColor ball;
    } cases[] = {
        {"yellow", QColor(71, 61, 20), QColor(241, 206, 75)},
        {"YELLOW", QColor(71, 61, 20), QColor(241, 206, 75)},
        {"Blue", white, QColor(26, 77, 130)},
        {"green", white, QColor(34, 34, 34)},
        {"", white, QColor(34, 34, 34)},
        {nullptr, white, QColor(34, 34, 34)},
    };
    // Pre-incremented below, so the first case stores OrderId 11.
    int id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour ? c.colour : "no company");
        // A new view for every case, because a second set-up on one view keeps the existing car
        // annotation instead of building a new one.
        ORVOrderMapView fresh;
        fresh.resize(375, 600);
        fresh.awakeFromNib();
        // A null colour gives no company at all, while "" gives a company with an empty colour.
        // Both expect the same white car and dark ball as the unknown "green".
        const QJsonArray companies = c.colour ? QJsonArray{company(c.colour, "77", "Kurir")} : QJsonArray{};
        fresh.setupMapViewForOrder(*stored(orderJson(++id, kCar.latitude(), kCar.longitude(), companies)));
        const auto car = fresh.carOnMap();
        ASSERT_TRUE(car);
        EXPECT_EQ(car->carColor(), c.car);
        EXPECT_EQ(car->ballColor(), c.ball);
        EXPECT_EQ(car->labelColor(), QColor(Qt::black));
        EXPECT_EQ(car->offset(), QPointF(0, -25));
        // Without a company there is no vehicle id, so the number reads as 0 and the subtitle as
        // empty.
        EXPECT_EQ(car->vehicleNumber(), c.colour ? 77 : 0);
        EXPECT_EQ(car->subtitle(), c.colour ? QString("Kurir") : QString());
        auto* marker = qobject_cast<ORVAnnotationView*>(fresh.mapView()->viewForAnnotation(car.get()));
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->numberLabel()->text(), car->title());
        EXPECT_EQ(marker->companyLabel()->text(), car->subtitle());
        EXPECT_EQ(marker->centerOffset(), QPointF(0, -25));
        // The marker's label texts, offset and image size are checked on the view the map made for
        // the annotation, not only on the annotation.
        EXPECT_EQ(marker->image().size(), QSizeF(66, 70));
    }
}

TEST_F(OrderMap, TheTitleNamesTheVehicleAndItsNumberIsKeptApart) {
    showCar();
    const QString title = view->carOnMap()->title();
    // The title ends with the vehicle id and is longer than it, so it carries more than the bare
    // number.
    EXPECT_TRUE(title.endsWith("123")) << title.toStdString();
    EXPECT_GT(title.size(), 3);
    EXPECT_EQ(view->carOnMap()->vehicleNumber(), 123);

    const struct {
        const char* vehicleId;
        qint64 number;
    } ids[] = {{"42", 42}, {"42B", 42}, {"B42", 0},
               {"", 0},    {" 7", 7},   {"99999999999999999999999", std::numeric_limits<qint64>::max()}};
    for (const auto& id : ids) {
        EXPECT_EQ(ORVPointAnnotation::vehicleNumberFromId(id.vehicleId), id.number) << id.vehicleId;
    }
}

TEST_F(OrderMap, ASecondSetUpKeepsTheCarsPlaceAndShowsTheNewCompany) {
    showCar();
    const auto car = view->carOnMap();
    // Same OrderId 1 as showCar, but with a new position and a new company.
    auto order = stored(orderJson(1, 59.40, 18.20, {company("blue", "456", "Blå Bilen")}));
    view->setupMapViewForOrder(*order);

    // The same annotation object is kept, and its place stays at kCar rather than the stored
    // 59.40, 18.20. Only the company data is replaced.
    EXPECT_EQ(view->carOnMap(), car);
    EXPECT_EQ(car->coordinate(), kCar);
    EXPECT_EQ(car->ballColor(), QColor(26, 77, 130));
    EXPECT_EQ(car->vehicleNumber(), 456);
    // The car is counted among the map's annotations to show the second set-up did not add it
    // again.
    int cars = 0;
    for (const auto& annotation : map().annotations()) {
        cars += annotation == car ? 1 : 0;
    }
    EXPECT_EQ(cars, 1);
    auto* marker = qobject_cast<ORVAnnotationView*>(map().viewForAnnotation(car.get()));
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->numberLabel()->text().endsWith("456"));
    EXPECT_EQ(marker->companyLabel()->text(), QString("Blå Bilen"));
}

TEST_F(OrderMap, StoredCarPositionsThatAreMissingOrMistypedReadAsNone) {
    const struct {
        QJsonValue latitude;
        QJsonValue longitude;
        // A numeric string reads like a number. Anything that does not parse reads as 0 on its own
        // axis: "1e400" with 18.5 gives (0, 18.5). A parsed value outside the world, such as 95 or
        // -180.5, drops both axes to (0, 0).
        QGeoCoordinate expected;
    } cases[] = {
        {59.5, 18.5, QGeoCoordinate(59.5, 18.5)},
        {"59.5", "18.5", QGeoCoordinate(59.5, 18.5)},
        {QJsonValue(), QJsonValue(), QGeoCoordinate(0, 0)},
        {"north", true, QGeoCoordinate(0, 0)},
        {QJsonObject{}, QJsonArray{}, QGeoCoordinate(0, 0)},
        {"1e400", 18.5, QGeoCoordinate(0, 18.5)},
        {95.0, 18.5, QGeoCoordinate(0, 0)},
        {59.5, -180.5, QGeoCoordinate(0, 0)},
    };
    int id = 30;
    for (const auto& c : cases) {
        // Traced before the increment, so the trace shows one below the case's OrderId.
        SCOPED_TRACE(id);
        ORVOrderMapView fresh;
        fresh.awakeFromNib();
        fresh.setupMapViewForOrder(*stored(orderJson(++id, c.latitude, c.longitude, {})));
        EXPECT_EQ(fresh.carOnMap()->coordinate(), c.expected);
    }
    // Stored values the reading of the service's answer never makes.
    for (const double odd :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        auto order = stored(orderJson(++id, 59.5, 18.5, {}));
        // Written straight into the stored record after the JSON was read, to reach values the
        // JSON path cannot produce. NaN and infinity both give (0, 0).
        order->setCarLatitude(odd);
        ORVOrderMapView fresh;
        fresh.awakeFromNib();
        fresh.setupMapViewForOrder(*order);
        EXPECT_EQ(fresh.carOnMap()->coordinate(), QGeoCoordinate(0, 0));
    }
}

TEST_F(OrderMap, TheCarGlidesToANewPlaceWhileZoomingAndTheButtonRest) {
    showCar();
    const auto car = view->carOnMap();
    // Moving to where the car already is starts no animation and leaves zooming on.
    view->updateMapWithLat(kCar.latitude(), kCar.longitude());
    EXPECT_FALSE(kit::Animator::shared().isAnimating(car.get()));
    EXPECT_TRUE(map().isZoomEnabled());

    const QGeoCoordinate target(59.3426, 18.0849);
    // A real move disables zooming and makes the zoom button ignore mouse events for as long as
    // the glide runs.
    view->updateMapWithLat(target.latitude(), target.longitude());
    EXPECT_FALSE(map().isZoomEnabled());
    EXPECT_TRUE(view->zoomButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
    advance(0.75);
    EXPECT_GT(car->coordinate().latitude(), kCar.latitude());
    EXPECT_LT(car->coordinate().latitude(), target.latitude());
    const double scale = map().scale();
    // A wheel turn refused during the glide must not count as the passenger moving the map.
    wheel(2); // zooming is off during the glide
    EXPECT_DOUBLE_EQ(map().scale(), scale);
    EXPECT_FALSE(view->mapHasBeenMovedByUser());
    // 1.55 s after the move the glide has ended, the car sits exactly on the target, and zooming
    // and the button are back.
    advance(0.8);
    EXPECT_EQ(car->coordinate(), target);
    EXPECT_TRUE(map().isZoomEnabled());
    EXPECT_FALSE(view->zoomButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(OrderMap, PositionsOutsideTheWorldMoveNothing) {
    showCar();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN, infinity and values just past ±90 latitude or ±180 longitude each start no glide and
    // never switch zooming off.
    const std::pair<double, double> places[] = {{nan, 18},  {59, nan},  {inf, 18},
                                                {59, -inf}, {90.5, 18}, {59, 180.5}};
    for (const auto& [latitude, longitude] : places) {
        view->updateMapWithLat(latitude, longitude);
        EXPECT_FALSE(kit::Animator::shared().isAnimating(view->carOnMap().get()));
        EXPECT_TRUE(map().isZoomEnabled());
    }
    advance(2);
    EXPECT_EQ(view->carOnMap()->coordinate(), kCar);
}

TEST_F(OrderMap, EachAnnotationGetsASquareByThePassengersAccuracy) {
    showCar();
    const struct {
        double accuracy;
        bool includeUser;
        double side;
    } cases[] = {
        {0, true, 8000},   {-1, true, 8000},   {1001, true, 8000},
        {500, true, 1000}, {1000, true, 1000}, {500, false, 8000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accuracy);
        map().updateUserLocation(kCar, c.accuracy);
        view->setZoomToFitAnnotationsAndIncludeUserLocation(c.includeUser);
        // One second lets the zoom animation finish before the scale is read.
        advance(1);
        EXPECT_NEAR(fittedSide(), c.side, c.side * 1e-6);
        // The passenger is placed on the car, so the fit stays centred on the car's longitude.
        EXPECT_NEAR(map().centerCoordinate().longitude(), kCar.longitude(), 1e-6);
    }
}

TEST_F(OrderMap, TheFirstPositionOfThePassengerZoomsToFitOnce) {
    showCar();
    const QGeoCoordinate passenger(59.3300, 18.0600);
    map().updateUserLocation(passenger, 20);
    // The flag is set as soon as the first fix arrives, before any animation runs.
    EXPECT_TRUE(view->userHasUpdatedLocationBefore());
    advance(1);
    const kit::MapRect shown = map().visibleMapRect();
    for (const QGeoCoordinate& place : {passenger, kCar}) {
        EXPECT_TRUE(shown.contains(kit::MapProjection::mapPointForCoordinate(place)));
    }
    const double scale = map().scale();
    // A later, distant fix does not refit, so the first-fix zoom happens once.
    map().updateUserLocation(QGeoCoordinate(59.20, 18.30), 20);
    advance(1);
    EXPECT_DOUBLE_EQ(map().scale(), scale);
}

TEST_F(OrderMap, AfterADragOrAWheelTurnNothingReZoomsUntilTheButtonIsPressed) {
    for (const bool byWheel : {false, true}) {
        SCOPED_TRACE(byWheel ? "wheel" : "drag");
        // Rebuilds the view so the wheel pass starts unmoved, with the button hidden at alpha 0.
        SetUp();
        showCar();
        EXPECT_EQ(kit::WidgetAlpha::alpha(view->zoomButton()), 0);
        if (byWheel) {
            wheel(-1);
        } else {
            finger.drag(view->mapView(), QPoint(150, 150), 60, 40);
        }
        EXPECT_TRUE(view->mapHasBeenMovedByUser());
        advance(0.3);
        // Once the passenger has moved the map, the find-position button fades in within 0.3 s.
        EXPECT_EQ(kit::WidgetAlpha::alpha(view->zoomButton()), 1);
        const kit::MapRect moved = map().visibleMapRect();

        // The end of a car move, the first fix and the order screen's explicit fit would each
        // refit an unmoved map. Here all three must leave the visible rect as the passenger left
        // it.
        view->updateMapWithLat(59.34, 18.07); // the end of a car move
        advance(2);
        map().updateUserLocation(QGeoCoordinate(59.33, 18.06), 15); // the first fix
        advance(1);
        view->setZoomToFitAnnotationsAndIncludeUserLocation(true); // the order screen
        advance(1);
        EXPECT_EQ(map().visibleMapRect(), moved);

        // The tap clears the moved flag at once. The button then fades out and the map refits so
        // every annotation is inside.
        finger.tap(view.get(), view->zoomButton()->geometry().center());
        EXPECT_FALSE(view->mapHasBeenMovedByUser());
        advance(1);
        EXPECT_EQ(kit::WidgetAlpha::alpha(view->zoomButton()), 0);
        const kit::MapRect fitted = map().visibleMapRect();
        EXPECT_NE(fitted, moved);
        for (const auto& annotation : map().annotations()) {
            EXPECT_TRUE(fitted.contains(kit::MapProjection::mapPointForCoordinate(annotation->coordinate())));
        }
    }
}

TEST_F(OrderMap, TheFindPositionButtonDoesNotReactDuringAGlide) {
    showCar();
    finger.drag(view->mapView(), QPoint(150, 150), 60, 40);
    advance(0.3);
    view->updateMapWithLat(59.34, 18.07);
    // During the glide the button ignores mouse events, so this tap leaves the map counted as
    // moved. After 1.5 s the glide has ended and the same tap works.
    finger.tap(view.get(), view->zoomButton()->geometry().center());
    EXPECT_TRUE(view->mapHasBeenMovedByUser());
    advance(1.5);
    finger.tap(view.get(), view->zoomButton()->geometry().center());
    EXPECT_FALSE(view->mapHasBeenMovedByUser());
}

TEST_F(OrderMap, ALayoutHandsOverItsMapAndButton) {
    // Registers the class names the layout uses, so the loader can build ORVOrderMapView,
    // kit::MapView and kit::Button from their names.
    ORVStyledControls::registerLayoutClasses();
    const QByteArray layout = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Probe</class>
 <widget class="ORVOrderMapView" name="orderMapView">
  <property name="geometry"><rect><x>0</x><y>0</y><width>320</width><height>480</height></rect></property>
  <widget class="kit::MapView" name="mapView"/>
  <widget class="kit::Button" name="zoomButton"/>
 </widget>
</ui>)";
    kit::LoadedLayout loaded = kit::LayoutLoader::loadFromData(layout, "probe");
    ASSERT_TRUE(loaded.isValid()) << loaded.errorString().toStdString();
    auto* mapView = qobject_cast<ORVOrderMapView*>(loaded.view());
    ASSERT_TRUE(mapView);
    // The children named mapView and zoomButton are what the loaded view hands back, not copies it
    // made itself.
    EXPECT_EQ(mapView->mapView(), loaded.findObject("mapView"));
    EXPECT_EQ(mapView->zoomButton(), loaded.findObject("zoomButton"));
    EXPECT_TRUE(mapView->mapView()->showsUserLocation());
    // A view loaded from a layout shows the user's location and starts at a fixed centre, which
    // the test pins.
    EXPECT_NEAR(mapView->mapView()->centerCoordinate().latitude(), 63.194018, 1e-6);
}
