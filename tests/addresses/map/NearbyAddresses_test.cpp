// The nearby list against the stand-in: how many rows an answer gives, the placeholder rows
// while searching, what a pick hands over or opens, when a search is repeated, and what it does
// before any position is known.
#include "core/user/UserFixture.h"
#include "kit/gestures/Finger.h"

#include "LibraryImplementation.h"
#include "addresses/ORVAddressPickerDelegate.h"
#include "addresses/ORVNearbyAddressCell.h"
#include "addresses/ORVNearbyAddressesDataSource.h"
#include "addresses/ORVNearbyAddressesPickerViewController.h"
#include "addresses/ORVStreetNumberListViewController.h"
#include "core/ORVAddress.h"
#include "core/ORVLocalization.h"
#include "core/ORVLocationManager.h"
#include "core/OrvantaLibrary.h"
#include "support/FakePositionSource.h"
#include "ui/ORVStyledControls.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/table/ORVLoadingCell.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/services/location/LocationManager.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/IndexPath.h"

using namespace usertest;
using testsupport::advance;

namespace {

// The same coordinate as kStorgatan in the map picker tests.
const QGeoCoordinate kHere(59.842, 17.6145);

// Unlike the map test's Embedder, this keeps every pick and type in order, so a test can check
// that a tap picked exactly once.
class PickRecorder : public ORVAddressPickerDelegate {
public:
    void addressPickerDidPickAddress(kit::ViewController*, const std::shared_ptr<ORVAddress>& address,
                                     unsigned addressType) override {
        picks << address;
        types << addressType;
    }
    QList<std::shared_ptr<ORVAddress>> picks;
    QList<unsigned> types;
};

/// `count` addresses named "Gata 1", "Gata 2", ... as the service lists them.
QJsonArray streets(int count, bool withNumbers = false) {
    // Every entry has the same city, number 12 and position; only Id and name change with the
    // index. For example, streets(2) gives Id 501 "Gata 1" and Id 502 "Gata 2".
    QJsonArray list;
    for (int index = 1; index <= count; ++index) {
        list.append(QJsonObject{{"Id", 500 + index},
                                {"StreetName", QStringLiteral("Gata %1").arg(index)},
                                {"City", "Vallby"},
                                {"StreetNumber", 12},
                                {"HasStreetNumbers", withNumbers},
                                {"Lat", 59.84},
                                {"Lon", 17.61}});
    }
    return list;
}

class NearbyAddresses : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVStyledControls::registerLayoutClasses();
        // The raw pointer is kept before ownership moves into the location manager. It stays valid
        // for as long as the registry holds that manager.
        auto fake = std::make_unique<testsupport::FakePositionSource>();
        positions = fake.get();
        // The manager is replaced before sign-in and before any screen exists, so every later
        // sharedManager() call reaches the fake position source.
        kit::SharedRegistry::instance().replace<ORVLocationManager>(
            std::make_unique<ORVLocationManager>(std::make_unique<kit::LocationManager>(std::move(fake))));
        // advance(0) runs whatever the replacement queued, without moving virtual time.
        advance(0);
        signInEva();
        root = ORVBaseViewController::viewController();
        // The base screen stays at the root, so tests can pop the list and push a fresh one.
        navigation = kit::makeShared<kit::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }

    /// Opens the list near `coordinate`, as the address picker does.
    void open(const QGeoCoordinate& coordinate = kHere) {
        // A new list is built on each call, with the recorder as its delegate and address type 1.
        screen = kit::makeShared<ORVNearbyAddressesPickerViewController>(recorder, coordinate, 1);
        navigation->pushViewController(screen, false);
        // Half a second lets the push finish and the first search start.
        advance(0.5);
    }

    /// Brings the list back on screen, as when the passenger returns to it.
    void appearAgain() {
        // Covering the list with another screen and popping it makes the same list instance appear
        // again, without rebuilding it.
        navigation->pushViewController(ORVBaseViewController::viewController(), false);
        advance(0.5);
        navigation->popViewControllerAnimated(false);
        advance(0.5);
    }

    kit::TableView& table() { return *screen->tableView(); }
    // Only section 0 is counted, because the list's rows live there.
    int rows() { return table().numberOfRowsInSection(0); }

    void tapRow(int row) {
        // The row is scrolled into view first, because the assertion below needs a cell for it.
        table().scrollToRow(kit::IndexPath::forRow(row, 0), kit::TableView::ScrollPosition::None, false);
        kit::TableViewCell* cell = table().cellForRow(kit::IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell) << row;
        finger.tap(cell, cell->rect().center());
    }

    // Returns the bodies of every POST to addresses, in sending order. Requests accumulate until
    // clearRequests is called.
    QList<QJsonObject> searches() const {
        QList<QJsonObject> bodies;
        for (const sim::Request& request : service.requests("POST", "addresses")) {
            bodies << request.jsonObject();
        }
        return bodies;
    }

    testsupport::FakePositionSource* positions = nullptr;
    kit::Window window;
    std::shared_ptr<ORVBaseViewController> root;
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<ORVNearbyAddressesPickerViewController> screen;
    std::shared_ptr<PickRecorder> recorder = std::make_shared<PickRecorder>();
    testsupport::Finger finger;
};

} // namespace

TEST_F(NearbyAddresses, ShowsAtMostTheFirstTenInTheServicesOrder) {
    // An answer of 25 addresses shows 10 rows, and an answer of 3 shows 3, in the order the
    // service gave them.
    for (const auto& [count, shown] : {std::pair{25, 10}, std::pair{3, 3}}) {
        SCOPED_TRACE(count);
        service.script("POST", "addresses", sim::Reply::json(streets(count)));
        open();
        ASSERT_TRUE(testsupport::waitFor([&] { return screen->dataSource()->didSuccessfullyUpdate(); }));
        ASSERT_EQ(rows(), shown);
        for (int row = 0; row < shown; ++row) {
            auto* cell =
                qobject_cast<ORVNearbyAddressCell*>(table().cellForRow(kit::IndexPath::forRow(row, 0)));
            // Cells that are not ORVNearbyAddressCell are skipped rather than counted as failures.
            if (cell) {
                EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("Gata %1").arg(row + 1));
                EXPECT_EQ(cell->detailTextLabel()->text(), QString("Vallby"));
            }
        }
        // Requests are not cleared between the two runs, so last() is this run's search.
        const QJsonObject body = searches().last();
        EXPECT_EQ(body.value("CloseToCoordinates").toObject().value("Lat").toDouble(), kHere.latitude());
        // The nearby search sends only coordinates, with no search term.
        EXPECT_FALSE(body.contains("SearchTerm"));
        // The list is popped so the next run pushes and searches with a fresh one.
        navigation->popViewControllerAnimated(false);
        advance(0.5);
    }
}

TEST_F(NearbyAddresses, AnEmptyAnswerIsFinal) {
    service.script("POST", "addresses", sim::Reply::json(QJsonArray{}));
    open();
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->dataSource()->didSuccessfullyUpdate(); }));
    // An empty array is a successful answer with zero rows.
    EXPECT_EQ(rows(), 0);
    appearAgain();
    ASSERT_TRUE(waitUntilIdle());
    // Appearing again does not search again, so the one request stays the only one.
    EXPECT_EQ(searches().size(), 1);
}

TEST_F(NearbyAddresses, WhileSearchingSevenRowsWithTheSpinnerInTheThirdTakeNoTaps) {
    // The held reply keeps the search unanswered, so the placeholder rows stay on screen.
    service.script("POST", "addresses", sim::Reply::hold());
    open();
    ASSERT_TRUE(testsupport::waitFor([&] { return searches().size() == 1; }));
    ASSERT_EQ(rows(), 7);
    for (int row = 0; row < 7; ++row) {
        const bool loading =
            qobject_cast<ORVLoadingCell*>(table().cellForRow(kit::IndexPath::forRow(row, 0))) != nullptr;
        // Of the 7 placeholder rows, only the third (row 2) is a loading cell.
        EXPECT_EQ(loading, row == 2) << row;
    }
    tapRow(0);
    tapRow(2);
    advance(1);
    EXPECT_TRUE(recorder->picks.isEmpty());
    // Tapping the placeholders neither picked anything nor pushed a screen.
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(NearbyAddresses, AStreetWithoutNumbersIsPickedWithNumberZero) {
    // streets() defaults HasStreetNumbers to false, while every entry still carries StreetNumber
    // 12.
    service.script("POST", "addresses", sim::Reply::json(streets(3)));
    open();
    ASSERT_TRUE(testsupport::waitFor([&] { return rows() == 3; }));
    tapRow(1);
    ASSERT_EQ(recorder->picks.size(), 1);
    EXPECT_EQ(recorder->picks[0]->streetName(), QString("Gata 2"));
    // The 12 the service sent is not used: a street without numbers is picked with number 0.
    EXPECT_EQ(recorder->picks[0]->streetNumber(), 0);
    EXPECT_EQ(recorder->types, QList<unsigned>{1});
    EXPECT_EQ(navigation->topViewController(), screen) << "the delegate closes the picker";
}

TEST_F(NearbyAddresses, AStreetWithNumbersOpensItsNumberListAndReturningDeselects) {
    // With HasStreetNumbers set, a tap opens the number list instead of picking.
    service.script("POST", "addresses", sim::Reply::json(streets(3, true)));
    open();
    ASSERT_TRUE(testsupport::waitFor([&] { return rows() == 3; }));
    tapRow(0);
    advance(1);
    auto list = std::dynamic_pointer_cast<ORVStreetNumberListViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->scrollToClosestAddress());
    EXPECT_EQ(list->address()->streetName(), QString("Gata 1"));
    // The number list reports to the same recorder the nearby list was given.
    EXPECT_EQ(list->delegate(), recorder);
    EXPECT_TRUE(recorder->picks.isEmpty());
    navigation->popViewControllerAnimated(false);
    advance(1);
    // Returning from the number list leaves no row selected.
    EXPECT_FALSE(table().indexPathForSelectedRow().has_value());
}

TEST_F(NearbyAddresses, AFailedSearchShowsOkAndIsTriedAgainAtTheNextAppearance) {
    const struct {
        const char* name;
        sim::Reply reply;
    } failures[] = {
        {"a server error", sim::Reply::message(500, "Down for maintenance")},
        {"an object", sim::Reply::json(QJsonObject{{"StreetName", "Gata 1"}})},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Requests are cleared per case, so the count of 2 below means this case's first search
        // and its repeat.
        service.clearRequests();
        service.script("POST", "addresses", failure.reply);
        open();
        ASSERT_TRUE(testsupport::waitFor([] { return kit::AlertView::visibleAlert() != nullptr; }));
        const auto alert = kit::AlertView::visibleAlert();
        // The alert offers only one button.
        EXPECT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(rows(), 0);
        EXPECT_FALSE(screen->dataSource()->didSuccessfullyUpdate());
        shownAlerts();
        service.script("POST", "addresses", sim::Reply::json(streets(2)));
        // Reappearing after a failure searches again and shows the 2 streets scripted just before.
        appearAgain();
        ASSERT_TRUE(testsupport::waitFor([&] { return rows() == 2; }));
        EXPECT_EQ(searches().size(), 2);
        navigation->popViewControllerAnimated(false);
        advance(0.5);
    }
}

TEST_F(NearbyAddresses, ElementsThatAreNoObjectsAreSkipped) {
    // Only the fourth element is an object, so one row results. The numbers, strings, null and
    // nested array are skipped without an alert.
    QJsonArray mixed{1, "Gata", QJsonValue(), streets(1)[0], QJsonArray{}};
    service.script("POST", "addresses", sim::Reply::json(mixed));
    open();
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->dataSource()->didSuccessfullyUpdate(); }));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(screen->dataSource()->addressForIndexPath(kit::IndexPath::forRow(0, 0))->streetName(),
              QString("Gata 1"));
    EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr);
}

TEST_F(NearbyAddresses, OpenedBeforeAnyPositionItSearchesAtTheFirstFix) {
    // A coordinate of (0, 0) counts as no known position: the list shows its 7 placeholders and
    // sends no search.
    open(QGeoCoordinate(0, 0));
    advance(2);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(searches().isEmpty()) << "never near (0, 0)";
    EXPECT_EQ(rows(), 7);
    ORVLocationManager::sharedManager().startUpdates();
    // The fix goes through the fake source and the manager registered in SetUp, which is the path
    // a real position takes.
    positions->report(kHere.latitude(), kHere.longitude(), 10);
    ASSERT_TRUE(testsupport::waitFor([&] { return searches().size() == 1; }));
    // The search is sent at the fix's exact coordinates.
    const QJsonObject near = searches()[0].value("CloseToCoordinates").toObject();
    EXPECT_DOUBLE_EQ(near.value("Lat").toDouble(), kHere.latitude());
    EXPECT_DOUBLE_EQ(near.value("Lon").toDouble(), kHere.longitude());
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->dataSource()->didSuccessfullyUpdate(); }));
    // A second, different fix after a successful search does not search again.
    positions->report(59.9, 17.7, 10);
    advance(1);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(searches().size(), 1) << "one search only";
}

TEST_F(NearbyAddresses, WithoutAFixItStopsWaitingAfterABoundedTimeAndSaysSo) {
    open(QGeoCoordinate(0, 0));
    // One second before kPositionWait, the placeholders are still shown and no alert is up.
    advance(ORVNearbyAddressesPickerViewController::kPositionWait - 1);
    EXPECT_EQ(rows(), 7);
    EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr);

    // Reaching kPositionWait ends the wait. It shows the positioning alert and leaves no rows,
    // instead of spinning forever.
    advance(1);
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), ORVLocalization::sharedLocalization().getStringForKey("allow_positioning"));
    EXPECT_EQ(alert->message(),
              ORVLocalization::sharedLocalization().getStringForKey("allow_positioning_message"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    EXPECT_EQ(rows(), 0) << "no spinner without end";
    shownAlerts();
    EXPECT_TRUE(searches().isEmpty());

    // A fix that comes late still fills the list, and no alert follows it.
    service.script("POST", "addresses", sim::Reply::json(streets(2)));
    ORVLocationManager::sharedManager().startUpdates();
    positions->report(kHere.latitude(), kHere.longitude(), 10);
    ASSERT_TRUE(testsupport::waitFor([&] { return rows() == 2; }));
    // Twice the wait passes after the late fix with no alert, so the timeout no longer applies
    // once a fix has come.
    advance(ORVNearbyAddressesPickerViewController::kPositionWait * 2);
    EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr);
}
