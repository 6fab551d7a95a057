// The map's projection and camera, its region changes, drags, annotations with their views,
// the passenger's position, and map pictures fetched only from the configured tile server.
#include "kit/gestures/Finger.h"
#include "support/TestSupport.h"

#include "kit/ui/SharedObject.h"
#include "kit/ui/map/AnnotationView.h"
#include "kit/ui/map/MapProjection.h"
#include "kit/ui/map/MapTileCache.h"
#include "kit/ui/map/MapUserLocation.h"
#include "kit/ui/map/MapView.h"
#include "kit/ui/map/MapViewDelegate.h"
#include "kit/ui/map/PointAnnotation.h"
#include "kit/ui/map/UserLocationView.h"
#include "sim/BookingService.h"

#include <QApplication>
#include <QBuffer>
#include <QSignalSpy>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The centre of every map here. Its high latitude makes the projection stretch latitude against
// longitude.
const QGeoCoordinate kStockholm(59.3293, 18.0686);

// Logs each delegate callback as a line of text, in call order. With no makeView set it supplies
// no annotation view.
class RecordingDelegate : public kit::MapViewDelegate {
public:
    QStringList events;
    std::function<kit::AnnotationView*(kit::MapView&, const std::shared_ptr<kit::MapAnnotation>&)> makeView;

    void mapViewRegionWillChangeAnimated(kit::MapView&, bool animated) override {
        events << QStringLiteral("will %1").arg(animated ? "animated" : "at once");
    }
    void mapViewRegionDidChangeAnimated(kit::MapView&, bool animated) override {
        events << QStringLiteral("did %1").arg(animated ? "animated" : "at once");
    }
    kit::AnnotationView*
    mapViewViewForAnnotation(kit::MapView& map,
                             const std::shared_ptr<kit::MapAnnotation>& annotation) override {
        return makeView ? makeView(map, annotation) : nullptr;
    }
    void mapViewDidAddAnnotationViews(kit::MapView&,
                                      const std::vector<kit::AnnotationView*>& views) override {
        // Logs how many views came in this one call, so "added 1" means one view.
        events << QStringLiteral("added %1").arg(views.size());
    }
    void mapViewDidUpdateUserLocation(kit::MapView&, kit::MapUserLocation& location) override {
        // The accuracy is written as a plain number: 30 gives "located 30".
        events << QStringLiteral("located %1").arg(location.horizontalAccuracy());
    }
};

class Maps : public testing::Test {
protected:
    // The region is set before the delegate is attached, so that first, unanimated change leaves
    // no events and each test starts with an empty log.
    void SetUp() override {
        map = std::make_unique<kit::MapView>();
        map->resize(320, 480);
        map->show();
        map->setRegion({kStockholm, {0.02, 0.02}}, false);
        map->setDelegate(delegate);
    }

    std::unique_ptr<kit::MapView> map;
    // Made with the fixture, before SetUp hands it to the map.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    testsupport::Finger finger;
};

TEST_F(Maps, PointsAndCoordinatesConvertBothWays) {
    // Corners, the centre and a fractional point must all come back within a millionth of a point.
    for (const QPointF point : {QPointF(0, 0), QPointF(160, 240), QPointF(319, 17), QPointF(42.5, 470)}) {
        const QGeoCoordinate coordinate = map->convertPoint(point, map.get());
        const QPointF back = map->convertCoordinate(coordinate, map.get());
        EXPECT_NEAR(back.x(), point.x(), 1e-6);
        EXPECT_NEAR(back.y(), point.y(), 1e-6);
    }
    // Passing null as the view converts the view's own points: the middle, (160, 240), is the
    // region's centre.
    const QGeoCoordinate middle = map->convertPoint(QPointF(160, 240), nullptr);
    EXPECT_NEAR(middle.latitude(), kStockholm.latitude(), 1e-9);
    EXPECT_NEAR(middle.longitude(), kStockholm.longitude(), 1e-9);
    // Up and to the right on screen is north and east.
    const QGeoCoordinate northEast = map->convertPoint(QPointF(300, 20), nullptr);
    EXPECT_GT(northEast.latitude(), kStockholm.latitude());
    EXPECT_GT(northEast.longitude(), kStockholm.longitude());

    // A stack view becomes the parent, with the map at (40, 60). The map's centre, (160, 240), is
    // (200, 300) in the parent.
    kit::View parent; // another view's points go through the screen
    parent.resize(400, 600);
    map->setParent(&parent);
    map->move(40, 60);
    EXPECT_NEAR(map->convertCoordinate(kStockholm, &parent).x(), 200, 1e-6);
    EXPECT_NEAR(map->convertCoordinate(kStockholm, &parent).y(), 300, 1e-6);
    // Detaching before parent leaves scope stops parent from deleting a map that the fixture's
    // unique_ptr still owns.
    map->setParent(nullptr);
}

TEST_F(Maps, ProjectionMatchesWebMercator) {
    // Latitude 0 and longitude 0 sit at the middle of the world square, in both x and y.
    const kit::MapPoint origin = kit::MapProjection::mapPointForCoordinate(QGeoCoordinate(0, 0));
    EXPECT_DOUBLE_EQ(origin.x(), kit::MapProjection::kWorldSize / 2);
    EXPECT_DOUBLE_EQ(origin.y(), kit::MapProjection::kWorldSize / 2);
    const QGeoCoordinate back =
        kit::MapProjection::coordinateForMapPoint(kit::MapProjection::mapPointForCoordinate(kStockholm));
    EXPECT_NEAR(back.latitude(), kStockholm.latitude(), 1e-9);
    EXPECT_NEAR(back.longitude(), kStockholm.longitude(), 1e-9);
}

TEST_F(Maps, RegionFillsTheViewAndAnimatesToANewOne) {
    const kit::CoordinateRegion shown = map->region();
    // Up north a degree of latitude is drawn taller than one of longitude: the height decides.
    EXPECT_NEAR(shown.span.latitudeDelta, 0.02, 1e-4);
    // With the height fitting 0.02 degrees of latitude, the wider-than-tall share of the view
    // shows more than 0.02 of longitude.
    EXPECT_GT(shown.span.longitudeDelta, 0.02);

    const QGeoCoordinate target(59.35, 18.10);
    map->setRegion({target, {0.01, 0.01}}, true);
    // An animated change reports will at its start and did only when it finishes.
    EXPECT_EQ(delegate->events, QStringList{"will animated"});
    // Halfway through, the centre lies strictly between the old and the new latitude.
    testsupport::advance(kit::MapView::kRegionAnimationSeconds / 2);
    EXPECT_GT(map->centerCoordinate().latitude(), kStockholm.latitude());
    EXPECT_LT(map->centerCoordinate().latitude(), target.latitude());
    // A further full duration, 1.5 in all, is certain to pass the end of the animation.
    testsupport::advance(kit::MapView::kRegionAnimationSeconds);
    EXPECT_EQ(delegate->events, (QStringList{"will animated", "did animated"}));
    EXPECT_NEAR(map->centerCoordinate().latitude(), target.latitude(), 1e-9);
    EXPECT_NEAR(map->region().span.latitudeDelta, 0.01, 1e-4);
}

TEST_F(Maps, DragsMoveTheMapUnlessInteractionIsOff) {
    const QGeoCoordinate before = map->centerCoordinate();
    const double scale = map->scale();
    // Drags 100 points left. The map follows the finger, so its centre moves east in map points.
    finger.drag(map.get(), QPoint(200, 200), -100, 0);
    EXPECT_EQ(delegate->events, (QStringList{"will at once", "did at once"}));
    // Map points grow eastward, so this difference is positive for a drag to the left.
    const double moved = kit::MapProjection::mapPointForCoordinate(map->centerCoordinate()).x() -
                         kit::MapProjection::mapPointForCoordinate(before).x();
    // scale is read before the drag and used as map points per view point, which turns 100 view
    // points into map points.
    EXPECT_NEAR(moved, 100 * scale, 1e-3) << "the map follows the finger";

    map->setUserInteractionEnabled(false);
    const QGeoCoordinate held = map->centerCoordinate();
    // With interaction off, even a drag with a vertical part leaves the centre exactly where it
    // was.
    finger.drag(map.get(), QPoint(200, 200), -100, 50);
    EXPECT_EQ(map->centerCoordinate(), held);
}

TEST_F(Maps, TheWheelZoomsAboutThePointerAndSaysSoUnlessZoomingIsOff) {
    QSignalSpy zoomed(map.get(), &kit::MapView::zoomedByWheel);
    const auto turn = [this](int notches) {
        const QPointF at(100, 100);
        // 120 eighths of a degree is one wheel notch, with the pointer at (100, 100) of the map.
        QWheelEvent event(at, map->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(map.get(), &event);
    };
    const double scale = map->scale();
    const QGeoCoordinate under = map->convertPoint(QPointF(100, 100), nullptr);
    turn(1);
    EXPECT_EQ(zoomed.count(), 1);
    // One notch divides the scale by 1.5, so one view point then covers fewer map points.
    EXPECT_NEAR(map->scale(), scale / 1.5, scale * 1e-9);
    // The coordinate under the pointer stays put, so the zoom pivots at the pointer and not at the
    // map's centre.
    EXPECT_NEAR(map->convertPoint(QPointF(100, 100), nullptr).latitude(), under.latitude(), 1e-9);

    map->setZoomEnabled(false);
    turn(1);
    // With zoom off, the turn changes neither the count nor the scale.
    EXPECT_EQ(zoomed.count(), 1);
    EXPECT_NEAR(map->scale(), scale / 1.5, scale * 1e-9);
}

TEST_F(Maps, AnnotationsGetTheDelegatesViewsAtTheirPlaces) {
    delegate->makeView = [](kit::MapView& map,
                            const std::shared_ptr<kit::MapAnnotation>& annotation) -> kit::AnnotationView* {
        if (annotation == map.userLocation()) {
            return nullptr; // the standard blue dot
        }
        // Views queued under "car" come back here. The removed car's view is reused further down.
        kit::AnnotationView* view = map.dequeueReusableAnnotationView("car");
        if (!view) {
            view = new kit::AnnotationView(annotation, "car");
        }
        view->setImage(kit::Image::filled(Qt::yellow, {66, 70}));
        // The view is lifted 25 points, so its centre sits 25 points above the coordinate's point.
        // That is why expectCentredAt subtracts 25 from y.
        view->setCenterOffset(QPointF(0, -25));
        return view;
    };
    auto car = kit::makeShared<kit::PointAnnotation>();
    car->setCoordinate(QGeoCoordinate(59.33, 18.07));
    car->setTitle("Car 1234");
    map->addAnnotation(car);
    EXPECT_EQ(delegate->events, QStringList{"added 1"});
    kit::AnnotationView* view = map->viewForAnnotation(car.get());
    ASSERT_NE(view, nullptr);
    const auto expectCentredAt = [&](const QPointF& place) {
        const QPointF centre = QRectF(view->geometry()).center();
        EXPECT_NEAR(centre.x(), place.x(), 1);
        EXPECT_NEAR(centre.y(), place.y() - 25, 1);
    };
    expectCentredAt(map->convertCoordinate(car->coordinate(), map.get()));

    car->setCoordinate(QGeoCoordinate(59.331, 18.071)); // a moved car carries its view along
    expectCentredAt(map->convertCoordinate(car->coordinate(), map.get()));

    view->setImage(kit::Image::filled(Qt::yellow, {40, 90})); // a new picture keeps it centred
    expectCentredAt(map->convertCoordinate(car->coordinate(), map.get()));

    // Removal drops the view from the annotation and queues it for reuse under its identifier.
    map->removeAnnotation(car);
    EXPECT_EQ(map->viewForAnnotation(car.get()), nullptr);
    auto second = kit::makeShared<kit::PointAnnotation>();
    map->addAnnotation(second);
    EXPECT_EQ(map->viewForAnnotation(second.get()), view) << "the removed car's view was reused";

    // The user location is added as an annotation only once a position arrives.
    map->setShowsUserLocation(true);
    EXPECT_EQ(map->annotations().size(), 1u) << "no position yet";
    map->updateUserLocation(kStockholm, 30);
    EXPECT_EQ(map->annotations().size(), 2u);
    EXPECT_NE(qobject_cast<kit::UserLocationView*>(map->viewForAnnotation(map->userLocation().get())),
              nullptr);
    // mid(2) skips the car's and the second annotation's "added 1". The user location then adds
    // its own view before its position is reported.
    EXPECT_EQ(delegate->events.mid(2), (QStringList{"added 1", "located 30"}));
    EXPECT_TRUE(map->isUserLocationVisible());
}

TEST_F(Maps, VisibleRectangleWithPaddingFitsInsideThePaddedArea) {
    const kit::MapPoint car = kit::MapProjection::mapPointForCoordinate(QGeoCoordinate(59.33, 18.07));
    const kit::MapRect square(car - QPointF(4000, 4000), QSizeF(8000, 8000));
    // Margins of 32 left, 32 top, 32 right and 248 bottom leave 320 - 64 = 256 by 480 - 280 = 200
    // points.
    map->setVisibleMapRect(square, QMarginsF(32, 32, 32, 248), false);
    const QPointF topLeft =
        map->convertCoordinate(kit::MapProjection::coordinateForMapPoint(square.topLeft()), nullptr);
    const QPointF bottomRight =
        map->convertCoordinate(kit::MapProjection::coordinateForMapPoint(square.bottomRight()), nullptr);
    // The padded area is 256 x 200 points: the square fills its height, centred across.
    EXPECT_NEAR(topLeft.y(), 32, 1e-6);
    EXPECT_NEAR(bottomRight.y(), 232, 1e-6);
    // The square is taller than wide for this area, so it is centred across at 32 + 256 / 2 = 160.
    EXPECT_NEAR((topLeft.x() + bottomRight.x()) / 2, 160, 1e-6);
}

// A 256 x 256 solid red image as PNG bytes, the size of one tile here.
QByteArray redTile() {
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Writes into the buffer, which fills png.
    tile.save(&buffer, "PNG");
    return png;
}

TEST_F(Maps, TilesComeOnlyFromTheConfiguredServer) {
    sim::BookingService server;
    // A zero result means the server is not listening, and the test stops before anything is
    // routed.
    ASSERT_NE(server.listen(), 0);
    server.envelope().setEnforced(false); // a tile server: its requests carry no service key
    // Any z, x and y under tiles/ gets the same red tile.
    server.route("GET", "tiles/<z>/<x>/<y>",
                 [](const sim::Request&) { return sim::Reply::raw(redTile(), "image/png"); });
    // grab paints the map, which would make any tile request, and processEvents lets such a
    // request go out.
    map->grab();
    testsupport::processEvents();
    EXPECT_TRUE(server.requests().isEmpty()) << "no template, no fetching";

    map->setTileAddressTemplate(server.baseUrl().toString() + "tiles/{z}/{x}/{y}");
    map->grab();
    // Polls until the tiles have come in and been painted, turning the centre pixel red.
    ASSERT_TRUE(
        testsupport::waitFor([&] { return map->grab().toImage().pixelColor(160, 240) == QColor(Qt::red); }));
    // Every request the map made went to the tiles path of the configured server.
    for (const sim::Request& request : server.requests()) {
        EXPECT_TRUE(request.path.startsWith("tiles/")) << request.path.toStdString();
    }
    // A file: template gives no address at all.
    EXPECT_TRUE(kit::MapTileCache::tileAddress("file:///tmp/{z}/{x}/{y}", 1, 2, 3).isEmpty());
}

} // namespace
