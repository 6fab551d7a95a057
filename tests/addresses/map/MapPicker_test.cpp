// The map picker alone, with fake delegates, against the stand-in in virtual time: which touch
// sequences, location fixes and openings lead to a lookup of the map's centre, how answers
// move the map, and how bad answers read as "found nothing".
#include "core/user/UserFixture.h"
#include "kit/gestures/Finger.h"
#include "support/Glass.h"

#include "LibraryImplementation.h"
#include "addresses/ORVAddressPickerDelegate.h"
#include "addresses/ORVMapAddressPickerHelpViewController.h"
#include "addresses/ORVMapAddressPickerViewController.h"
#include "addresses/ORVMapAddressPickerViewControllerDelegate.h"
#include "core/ORVAddress.h"
#include "core/OrvantaLibrary.h"
#include "ui/ORVStyledControls.h"
#include "ui/views/ORVWildcardGestureRecognizer.h"

#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/map/MapProjection.h"
#include "kit/ui/map/MapUserLocation.h"

#include <QApplication>
#include <QWheelEvent>

using namespace usertest;
using testsupport::advance;

namespace {

// A street of the stand-in's city, and a point a few blocks from it.
const QGeoCoordinate kStorgatan(59.842, 17.6145);
// kNearby lies 0.004° north and 0.0105° east of kStorgatan. At this latitude that is about 445 m
// by 590 m, so roughly 740 m apart. That gap is why the 100- and 400-metre tolerances below can
// still tell the two points apart.
const QGeoCoordinate kNearby(59.846, 17.625);

/// Both delegates of the map picker, recording what reached them.
class Embedder : public ORVAddressPickerDelegate, public ORVMapAddressPickerViewControllerDelegate {
public:
    // Keeps only the latest pick. A second pick overwrites both the address and the type.
    void addressPickerDidPickAddress(kit::ViewController*, const std::shared_ptr<ORVAddress>& address,
                                     unsigned addressType) override {
        picked = address;
        pickedType = addressType;
    }
    // Counts the taps the picker passes on as background taps. open() does not reset this counter.
    void didTapMapViewForMapAddressPickerViewController(ORVMapAddressPickerViewController*) override {
        ++taps;
    }
    // Counts the lookups the picker starts. open() resets it to zero, so a test sees only the
    // searches it causes itself.
    void didStartSearchingForAddressWithMapAddressPickerViewController(
        ORVMapAddressPickerViewController*) override {
        ++searches;
    }
    // Every report is appended in order, and a null one stands for "found nothing". waitForAnswers
    // polls the size of this list.
    void mapAddressPickerViewControllerDidFoundAddress(ORVMapAddressPickerViewController*,
                                                       const std::shared_ptr<ORVAddress>& address) override {
        answers << address;
    }

    std::shared_ptr<ORVAddress> picked;
    // This stays 0 until a pick arrives. The tests pass types from 1 upward, so 0 means no pick
    // was made.
    unsigned pickedType = 0;
    QList<std::shared_ptr<ORVAddress>> answers;
    int taps = 0;
    int searches = 0;
};

// Every test starts signed in, with a freshly built picker that is collapsed and disabled. Its map
// shows a 0.02° square around kNearby, and no requests are recorded yet.
class MapPicker : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        signInEva();
        showPicker();
    }

    /// A fresh map picker, closed and switched off as the address picker embeds it.
    void showPicker() {
        // Each picker gets a new Embedder. So a looped case that calls showPicker again counts
        // taps, searches and answers from zero.
        embedder = std::make_shared<Embedder>();
        // The second argument is the address type that is handed back on a pick.
        // ConfirmingHandsTheAddressToThePickDelegate expects 1 here.
        picker = ORVMapAddressPickerViewController::mapAddressPickerWithDelegate(embedder, 1);
        // The same Embedder serves as both delegates. The factory takes it as the pick delegate,
        // and this call adds it as the map delegate.
        picker->setMapAddressPickerDelegate(embedder);
        // Where the map starts: not yet positioned by the passenger or a fix.
        picker->loadViewIfNeeded();
        // The span is 0.02° of latitude, four times the 0.005° the first answer zooms to, so the
        // zoom-in is visible. false sets the region without animation.
        map().setRegion({kNearby, {0.02, 0.02}}, false);
        window.setRootViewController(picker);
        window.makeKeyAndVisible();
        // A disabled, collapsed map turns a tap into a background tap only (see
        // ATapOnTheClosedMapIsOnlyABackgroundTap).
        picker->setMapViewEnabled(false);
        advance(1); // apart from any earlier tap
        // Drops anything sent while the view loaded, so lookups() starts empty for the test.
        service.clearRequests();
    }

    kit::MapView& map() { return *picker->mapView(); }

    /// The positions the lookups were sent for, in order.
    QList<QGeoCoordinate> lookups() const {
        QList<QGeoCoordinate> positions;
        for (const sim::Request& request : service.requests("POST", "streetnumbers")) {
            const QJsonObject body = request.jsonObject();
            positions << QGeoCoordinate(body.value("Lat").toDouble(), body.value("Lon").toDouble());
        }
        return positions;
    }

    /// Waits until `count` answers have reached the map delegate.
    bool waitForAnswers(int count) {
        // The count uses >=, so extra answers still pass; tests that care check the size
        // themselves. Waiting until idle afterwards lets the picker finish reacting to the answer
        // before the map is inspected.
        return testsupport::waitFor([&] { return embedder->answers.size() >= count; }) && waitUntilIdle();
    }

    /// Opens the map as the address picker does, and waits for the first lookup's answer.
    void open() {
        // The picker is enabled before it is expanded, as the address picker does it. Expanding
        // starts the lookup of the centre, and ASSERT_TRUE aborts open() if no answer comes.
        picker->setMapViewEnabled(true);
        picker->updateMapExpanded(true);
        ASSERT_TRUE(waitForAnswers(1));
        advance(1); // the map settles on the address found
        // Requests, answers and the search count are all reset, so each test sees only what it
        // causes once the map is open. A null first answer still satisfies open(), because null
        // reports count too.
        service.clearRequests();
        embedder->answers.clear();
        embedder->searches = 0;
    }

    // The 2-metre default only absorbs rounding in the projection. Callers widen it to 50, 100 or
    // 400 metres where they only need to tell far-apart points apart.
    static bool near(const QGeoCoordinate& first, const QGeoCoordinate& second, double metres = 2) {
        return first.distanceTo(second) < metres;
    }

    // showPicker replaces this Embedder in SetUp, before any test reads it.
    std::shared_ptr<Embedder> embedder = std::make_shared<Embedder>();
    std::shared_ptr<ORVMapAddressPickerViewController> picker;
    kit::Window window;
    testsupport::Finger finger;
};

} // namespace

// The first answer centres the map on the address and zooms to a latitude span of 0.005°
// (±0.0005). After the passenger zooms and drags, a later answer moves only the centre and keeps
// the scale.
TEST_F(MapPicker, TheFirstAddressFoundZoomsInLaterOnesOnlyReCentre) {
    picker->setMapViewEnabled(true);
    picker->updateMapExpanded(true);
    ASSERT_TRUE(waitForAnswers(1));
    const auto first = embedder->answers.value(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(picker->selectedAddress(), first);
    advance(1);
    EXPECT_NEAR(map().region().span.latitudeDelta, 0.005, 0.0005);
    EXPECT_TRUE(near(map().centerCoordinate(), QGeoCoordinate(first->latitude(), first->longitude())));

    // The passenger zooms out and drags; later addresses only re-centre the map.
    const QPointF at(180, 300);
    // angleDelta y = -240 is two wheel notches of 120 units each. The assertion below requires
    // this turn to widen the span beyond 0.008°.
    QWheelEvent turn(at, picker->mapView()->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(picker->mapView(), &turn);
    finger.drag(picker->mapView(), QPoint(180, 300), 30, 30);
    // The scale is read after the passenger's zoom, so the final equality shows the second answer
    // did not zoom back in.
    const double scale = map().scale();
    ASSERT_GT(map().region().span.latitudeDelta, 0.008);
    // The lookup is started directly, with no touch, to get a second answer.
    picker->geocodeLocation(kNearby);
    ASSERT_TRUE(waitForAnswers(2));
    advance(1);
    const auto second = embedder->answers.value(1);
    ASSERT_TRUE(second);
    EXPECT_TRUE(near(map().centerCoordinate(), QGeoCoordinate(second->latitude(), second->longitude())));
    EXPECT_DOUBLE_EQ(map().scale(), scale);
}

TEST_F(MapPicker, ADragFarFromEveryKnownAddressLeavesTheMapWhereItWasDragged) {
    // Where the run command's recorded drive is, far from the stand-in's city: no address lies
    // under the pin, so none is answered and the map stays where the passenger put it.
    map().setRegion({QGeoCoordinate(59.3303, 18.0587), {0.02, 0.02}}, false);
    // The first lookup here answers null, but open() still succeeds because waitForAnswers counts
    // null reports.
    open();
    const QPoint middle = glass::whereDrawn(map());
    // The drag goes through the window as real input, 80 px left and 120 px up from where the map
    // is drawn.
    glass::drag(window, middle, middle + QPoint(-80, -120));
    const QGeoCoordinate dragged = map().centerCoordinate();
    // This guard makes sure the final near() check is not trivially true of an unmoved map.
    ASSERT_GT(dragged.distanceTo(QGeoCoordinate(59.3303, 18.0587)), 100) << "the drag moved the map";
    // Waiting out the picker's own settle delay lets the lookup for the dragged centre go out.
    advance(ORVMapAddressPickerViewController::kSettleSeconds);
    // open() cleared the answers, so the report at index 0 belongs to the drag.
    ASSERT_TRUE(waitForAnswers(1));
    advance(1);
    EXPECT_EQ(embedder->answers.value(0), nullptr) << "no address under the pin";
    EXPECT_TRUE(near(map().centerCoordinate(), dragged)) << "not pulled back to an address far away";
}

TEST_F(MapPicker, OnlyAnAccurateFixOnAnOpenMapLooksUpOnItsOwn) {
    const struct {
        double accuracy;
        bool expanded;
        bool looksUp;
    } cases[] = {{75, true, false}, {74.9, true, true}, {30, false, false}, {-1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accuracy);
        // Each case builds a fresh picker and embedder, so waitForAnswers(1) below counts from
        // zero.
        showPicker();
        if (c.expanded) {
            picker->setMapViewEnabled(true);
            picker->updateMapExpanded(true);
            ASSERT_TRUE(waitForAnswers(1));
            // Drops the lookup that expanding caused, so the count below is the fix's alone.
            service.clearRequests();
        }
        map().setShowsUserLocation(true);
        // In every case, including the collapsed map and the negative accuracy, the untouched map
        // centres on the fix with a span of 0.005°.
        map().updateUserLocation(kStorgatan, c.accuracy);
        EXPECT_TRUE(near(map().centerCoordinate(), kStorgatan)) << "the untouched map centres on the fix";
        EXPECT_NEAR(map().region().span.latitudeDelta, 0.005, 0.0005);
        ASSERT_TRUE(waitUntilIdle());
        // Two seconds give any delayed lookup time to go out before it is counted.
        advance(2);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(lookups().size(), c.looksUp ? 1 : 0);
        if (c.looksUp) {
            EXPECT_TRUE(near(lookups().value(0), kStorgatan));
        }
        // Once positioned, the open map no longer follows the passenger; the collapsed one (the
        // address picker's strip) keeps showing where they are.
        map().updateUserLocation(kNearby, 10);
        // With a 100 m tolerance, and kNearby about 740 m from kStorgatan, this check can only
        // pass on one of the two points.
        EXPECT_TRUE(near(map().centerCoordinate(), c.expanded ? kStorgatan : kNearby, 100));
    }
}

TEST_F(MapPicker, ADoubleTapLooksUpOnceAfterTheSettleDelayAndDoesNotScroll) {
    open();
    const QPoint point(120, 200);
    // The tapped point is converted to a coordinate before the taps, while the map still shows
    // what the finger touched.
    const QGeoCoordinate tapped = map().convertPoint(point, picker->mapView());
    finger.tap(picker->mapView(), point);
    finger.tap(picker->mapView(), point);
    EXPECT_TRUE(picker->wasDoubleTap());
    // At 0.79 s there is no lookup, and at 0.81 s there is exactly one. So the delay after a
    // double tap ends between those two times.
    advance(0.79);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(lookups().isEmpty());
    advance(0.02);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(lookups().size(), 1);
    // Three more seconds pass and the count is still 1, so the double tap caused no second lookup.
    advance(3);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(lookups().size(), 1);
    // Being at least 50 m from the tapped point shows the map was not scrolled there.
    EXPECT_FALSE(near(map().centerCoordinate(), tapped, 50)) << "the tapped point was not scrolled to";
}

TEST_F(MapPicker, ASingleTapOnTheOpenMapScrollsThereAndThenLooksUp) {
    open();
    const QPoint point(100, 420);
    const QGeoCoordinate tapped = map().convertPoint(point, picker->mapView());
    const QGeoCoordinate before = map().centerCoordinate();
    finger.tap(picker->mapView(), point);
    // At 0.29 s the centre is unchanged because a second tap may still follow. By 0.31 s plus the
    // region animation, the map has scrolled to the tap.
    advance(0.29);
    EXPECT_EQ(map().centerCoordinate(), before) << "a second tap may still come";
    // Adding kRegionAnimationSeconds lets the scroll animation finish before the centre is
    // compared.
    advance(0.02 + kit::MapView::kRegionAnimationSeconds);
    EXPECT_TRUE(near(map().centerCoordinate(), tapped));
    ASSERT_TRUE(waitForAnswers(1));
    // The lookup goes out for the point scrolled to, within the 2-metre default.
    ASSERT_EQ(lookups().size(), 1);
    EXPECT_TRUE(near(lookups().value(0), tapped));
}

TEST_F(MapPicker, ATapOnTheClosedMapIsOnlyABackgroundTap) {
    const QGeoCoordinate before = map().centerCoordinate();
    // SetUp leaves the map closed and disabled, so this tap must only reach the delegate as a
    // background tap.
    finger.tap(picker->mapView(), QPoint(100, 420));
    EXPECT_EQ(embedder->taps, 1);
    advance(3);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(lookups().isEmpty());
    EXPECT_EQ(map().centerCoordinate(), before);
}

TEST_F(MapPicker, AnAnswerDuringADragChangesTheAddressButNotTheMap) {
    open();
    // A press followed by two 30 px moves, with the finger kept down, makes the picker report that
    // the passenger is moving the map.
    finger.press(picker->mapView(), QPoint(200, 300));
    finger.moveBy(30, 0);
    finger.moveBy(30, 0);
    EXPECT_TRUE(picker->userIsMovingMap());
    const QGeoCoordinate dragged = map().centerCoordinate();
    // The answer arrives while the finger is still down.
    picker->geocodeLocation(kStorgatan);
    ASSERT_TRUE(waitForAnswers(1));
    advance(1);
    EXPECT_EQ(picker->selectedAddress(), embedder->answers.value(0));
    // Exact equality: the answer changed the selected address but left the map where the drag put
    // it.
    EXPECT_EQ(map().centerCoordinate(), dragged);
    EXPECT_TRUE(picker->userHasMovedMap()) << "the drag still counts";
    finger.release();
}

TEST_F(MapPicker, ExpandingWithAnAddressSelectedSendsNothing) {
    open();
    // The picker is collapsed and expanded again in the same order as open(), while the address
    // from open() stays selected.
    picker->setMapViewEnabled(false);
    picker->updateMapExpanded(false);
    picker->setMapViewEnabled(true);
    picker->updateMapExpanded(true);
    advance(2);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(lookups().isEmpty());
    // searches was reset by open(), so 0 shows that expanding again started no lookup.
    EXPECT_EQ(embedder->searches, 0);
}

TEST_F(MapPicker, ANewTouchCancelsThePendingChecks) {
    open();
    // The drag starts the picker's pending checks for a lookup after it ends.
    finger.drag(picker->mapView(), QPoint(200, 300), 40, 40);
    advance(0.5);
    finger.press(picker->mapView(), QPoint(150, 150));
    advance(1.0); // past the first check, the finger still down
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(lookups().isEmpty());
    finger.moveBy(20, 0);
    finger.release();
    // Measured from the release, 0.79 s passes with no lookup and 0.81 s gives one. The new touch
    // restarted the delay, and the first drag's checks never fired.
    advance(0.79);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(lookups().isEmpty());
    advance(0.02);
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(lookups().size(), 1);
}

TEST_F(MapPicker, OnlyTheNewestOfTwoLookupsReports) {
    // Neither open() nor expansion happened here: geocodeLocation runs on the collapsed, disabled
    // map too.
    picker->geocodeLocation(kStorgatan);
    picker->geocodeLocation(kNearby);
    // Both calls count as started searches, but only one answer follows.
    EXPECT_EQ(embedder->searches, 2);
    ASSERT_TRUE(waitForAnswers(1));
    advance(1);
    // An extra second passes and there is still one answer, so the older lookup's answer was
    // dropped, not merely late.
    ASSERT_EQ(embedder->answers.size(), 1);
    ASSERT_TRUE(embedder->answers[0]);
    // The answer is within 400 m of kNearby, and kStorgatan is about 740 m away, so the answer
    // comes from the second lookup.
    EXPECT_TRUE(near(QGeoCoordinate(embedder->answers[0]->latitude(), embedder->answers[0]->longitude()),
                     kNearby, 400));
}

TEST_F(MapPicker, AFailureAfterASuccessReportsNothingFoundAndKeepsTheAddress) {
    open();
    const auto found = picker->selectedAddress();
    ASSERT_TRUE(found);
    // The 500 reply scripted here answers the next lookup to streetnumbers.
    service.script("POST", "streetnumbers", sim::Reply::message(500, "Down for maintenance"));
    picker->geocodeLocation(kStorgatan);
    ASSERT_TRUE(waitForAnswers(1));
    // The failure reaches the delegate as a null "found nothing" report.
    EXPECT_EQ(embedder->answers.value(0), nullptr);
    EXPECT_EQ(picker->selectedAddress(), found);
    EXPECT_TRUE(shownAlerts().isEmpty()) << "no alert from the map";
}

TEST_F(MapPicker, AnswersThatAreNoAddressAreFoundNothing) {
    const struct {
        const char* name;
        sim::Reply reply;
    } cases[] = {
        {"a list", sim::Reply::json(QJsonArray{})},
        {"an empty object", sim::Reply::json(QJsonObject{})},
        {"a number for a name", sim::Reply::json(QJsonObject{{"StreetName", 5}})},
        {"a page", sim::Reply::raw("<html><body>Error</body></html>", "text/html", 500)},
    };
    // All cases run on the same picker, which never got a good answer in this test, so the
    // selected address stays null throughout.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the answers makes index 0 this case's report.
        embedder->answers.clear();
        service.script("POST", "streetnumbers", c.reply);
        picker->geocodeLocation(kStorgatan);
        ASSERT_TRUE(waitForAnswers(1));
        EXPECT_EQ(embedder->answers.value(0), nullptr);
        EXPECT_EQ(picker->selectedAddress(), nullptr);
    }
}

TEST_F(MapPicker, ConfirmingHandsTheAddressToThePickDelegate) {
    open();
    picker->selectCurrentAddress();
    // The delegate receives the same address object the picker holds as selected.
    EXPECT_EQ(embedder->picked, picker->selectedAddress());
    // 1 is the type showPicker passed to the factory.
    EXPECT_EQ(embedder->pickedType, 1u);
}

TEST_F(MapPicker, BecomingActiveTwiceKeepsOnePairOfRecognizers) {
    auto& center = kit::NotificationCenter::defaultCenter();
    // The notification is posted twice to check that the recognizers are not added a second time.
    center.postNotification(kit::Application::DidBecomeActiveNotification);
    center.postNotification(kit::Application::DidBecomeActiveNotification);
    int wildcards = 0;
    for (kit::GestureRecognizer* recognizer : kit::GestureRecognizer::gestureRecognizers(picker->mapView())) {
        wildcards += qobject_cast<ORVWildcardGestureRecognizer*>(recognizer) ? 1 : 0;
    }
    // Exactly one wildcard recognizer remains on the map view after two activations.
    EXPECT_EQ(wildcards, 1);
    finger.tap(picker->mapView(), QPoint(100, 420));
    // A single tap reaching the delegate once shows that no duplicate tap recognizer is left.
    EXPECT_EQ(embedder->taps, 1);

    center.postNotification(kit::Application::DidEnterBackgroundNotification);
    // Going to the background removes the picker's map tap gesture.
    EXPECT_EQ(picker->mapTapGesture(), nullptr);
}

TEST(MapPickerHelp, ShowsItsTextsInARoundedBox) {
    // This test runs without the user fixture, so it sets the library delegate and registers the
    // styled layout classes itself before loading the view, as NearbyAddresses::SetUp does.
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
    ORVStyledControls::registerLayoutClasses();
    const auto help = kit::makeShared<ORVMapAddressPickerHelpViewController>();
    help->loadViewIfNeeded();
    ASSERT_TRUE(help->infoTextBg());
    // The help text's background box has a corner radius of 5.
    EXPECT_EQ(help->infoTextBg()->cornerRadius(), 5);
    EXPECT_FALSE(help->infoTitleLabel()->text().isEmpty());
    EXPECT_FALSE(help->infoTextLabel()->text().isEmpty());
}
