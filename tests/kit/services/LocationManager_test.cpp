/*
 * Checks that LocationManager starts and stops a position source according to the shared
 * LocationAuthorization state, reports positions and failures to its delegate, and follows
 * permission changes. The fixture gives each manager a FakePositionSource that the manager owns,
 * keeping a raw pointer to drive reports and errors, and a Recorder delegate that stores every
 * call. Permission answers and failures arrive on the next event-loop turn, so tests call
 * testsupport::advance(0) before checking them, while starting and stopping the source is checked
 * at once.
 */
#include "kit/foundation/Bundle.h"
#include "kit/services/location/LocationAuthorization.h"
#include "kit/services/location/LocationManager.h"
#include "support/FakePositionSource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using kit::LocationAuthorization;
using kit::LocationManager;
using Status = kit::LocationAuthorization::Status;
using testsupport::FakePositionSource;

namespace {

// Every failure is checked to come from LocationManager's error domain, so the failures list holds
// only codes.
struct Recorder : kit::LocationManagerDelegate {
    QList<QList<kit::Location>> updates;
    QList<qint64> failures;
    QList<Status> statuses;

    void locationManagerDidUpdateLocations(LocationManager&, const QList<kit::Location>& locations) override {
        updates.append(locations);
    }
    void locationManagerDidFailWithError(LocationManager&, const kit::Error& error) override {
        EXPECT_EQ(error.domain, LocationManager::ErrorDomain);
        failures.append(error.code);
    }
    void locationManagerDidChangeAuthorizationStatus(LocationManager&, Status status) override {
        statuses.append(status);
    }
};

class LocationManagerTest : public testing::Test {
protected:
    // source must be declared before manager: its nullptr initialiser runs first, and the pointer
    // is then set while manager is built and takes ownership. If source were declared after
    // manager, its initialiser would overwrite the pointer.
    LocationManagerTest() : manager(std::unique_ptr<FakePositionSource>(source = new FakePositionSource)) {
        manager.setDelegate(recorder);
    }

    static LocationAuthorization& authorization() { return LocationAuthorization::shared(); }

    FakePositionSource* source = nullptr;
    LocationManager manager;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

} // namespace

// Each case sets the shared permission and the services flag, starts, and checks whether the
// source runs. Not being asked yet leaves the manager waiting with no failure. Denied, restricted
// or services off fail with Denied on the next turn. Each case ends by stopping, so the next case
// starts from a stopped source.
TEST_F(LocationManagerTest, StartingFollowsThePermission) {
    struct Case {
        const char* name;
        Status status;
        bool servicesEnabled;
        bool running;
        QList<qint64> failures;
    };
    const Case cases[] = {
        {"allowed", Status::AuthorizedWhenInUse, true, true, {}},
        {"not asked yet: waits", Status::NotDetermined, true, false, {}},
        {"denied", Status::Denied, true, false, {LocationManager::Denied}},
        {"restricted", Status::Restricted, true, false, {LocationManager::Denied}},
        {"services off", Status::AuthorizedWhenInUse, false, false, {LocationManager::Denied}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        authorization().setStatus(test.status);
        authorization().setLocationServicesEnabled(test.servicesEnabled);
        recorder->failures.clear();

        manager.startUpdatingLocation();
        EXPECT_EQ(source->isRunning(), test.running);
        testsupport::advance(0);
        EXPECT_EQ(recorder->failures, test.failures);

        manager.stopUpdatingLocation();
        EXPECT_FALSE(source->isRunning());
    }
}

// A start made before permission waits. The request is answered on the next turn with the prompt's
// answer, which is told to the delegate and starts the waiting updates. A later prompt answer of
// Denied never applies, because the request is made only once.
TEST_F(LocationManagerTest, TheFirstRequestIsAnsweredOnTheNextTurnAndUpdatesThenBegin) {
    manager.startUpdatingLocation();
    manager.requestWhenInUseAuthorization();
    EXPECT_EQ(LocationManager::authorizationStatus(), Status::NotDetermined);
    testsupport::advance(0);
    EXPECT_EQ(LocationManager::authorizationStatus(), Status::AuthorizedWhenInUse);
    EXPECT_EQ(recorder->statuses, QList<Status>{Status::AuthorizedWhenInUse});
    EXPECT_TRUE(source->isRunning());

    authorization().setPromptAnswer(Status::Denied);
    manager.requestWhenInUseAuthorization();
    testsupport::advance(0);
    EXPECT_EQ(LocationManager::authorizationStatus(), Status::AuthorizedWhenInUse) << "asked only once";
}

// When the first prompt is refused, the waiting start fails with Denied, and the source never
// runs.
TEST_F(LocationManagerTest, ARefusedFirstRequestFailsTheWaitingUpdates) {
    authorization().setPromptAnswer(Status::Denied);
    manager.startUpdatingLocation();
    manager.requestWhenInUseAuthorization();
    testsupport::advance(0);
    EXPECT_EQ(recorder->statuses, QList<Status>{Status::Denied});
    EXPECT_EQ(recorder->failures, QList<qint64>{LocationManager::Denied});
    EXPECT_FALSE(source->isRunning());
}

// Reports made before starting are dropped. The 4.5 and 6.5 accuracies pass through, and a report
// without a vertical accuracy gives a negative value. location() matches the newest update, and
// after stopping, a report adds nothing.
TEST_F(LocationManagerTest, PositionsArriveWhileUpdatingAndTheNewestIsKept) {
    authorization().setStatus(Status::AuthorizedWhenInUse);
    EXPECT_FALSE(manager.location().has_value());
    source->report(59.33, 18.06);
    EXPECT_TRUE(recorder->updates.isEmpty()) << "not started";

    manager.startUpdatingLocation();
    source->report(59.3303, 18.0587, 4.5, 6.5);
    source->report(59.3310, 18.0580, 10);
    ASSERT_EQ(recorder->updates.size(), 2);
    const kit::Location first = recorder->updates.at(0).at(0);
    EXPECT_DOUBLE_EQ(first.coordinate().latitude(), 59.3303);
    EXPECT_DOUBLE_EQ(first.horizontalAccuracy(), 4.5);
    EXPECT_DOUBLE_EQ(first.verticalAccuracy(), 6.5);
    EXPECT_LT(recorder->updates.at(1).at(0).verticalAccuracy(), 0) << "left out: unknown";
    EXPECT_EQ(manager.location(), recorder->updates.at(1).at(0));

    manager.stopUpdatingLocation();
    source->report(59.0, 18.0);
    EXPECT_EQ(recorder->updates.size(), 2);
}

// AccessError maps to Denied. Closed, timeout and unknown-source errors all map to
// LocationUnknown, and each is reported separately, in order.
TEST_F(LocationManagerTest, FailuresOfTheSourceAreToldByKind) {
    authorization().setStatus(Status::AuthorizedWhenInUse);
    manager.startUpdatingLocation();
    source->fail(QGeoPositionInfoSource::AccessError);
    source->fail(QGeoPositionInfoSource::ClosedError);
    source->fail(QGeoPositionInfoSource::UpdateTimeoutError);
    source->fail(QGeoPositionInfoSource::UnknownSourceError);
    EXPECT_EQ(recorder->failures,
              (QList<qint64>{LocationManager::Denied, LocationManager::LocationUnknown,
                             LocationManager::LocationUnknown, LocationManager::LocationUnknown}));
}

// Withdrawing permission stops the source at once, and the Denied failure follows on the next
// turn. Giving permission back restarts the source without another start call, and the delegate
// sees both status changes.
TEST_F(LocationManagerTest, APermissionWithdrawnWhileUpdatingStopsTheSourceUntilGivenBack) {
    authorization().setStatus(Status::AuthorizedWhenInUse);
    manager.startUpdatingLocation();
    recorder->statuses.clear();
    authorization().setStatus(Status::Denied);
    EXPECT_FALSE(source->isRunning());
    testsupport::advance(0);
    EXPECT_EQ(recorder->failures, QList<qint64>{LocationManager::Denied});

    authorization().setStatus(Status::AuthorizedWhenInUse);
    EXPECT_TRUE(source->isRunning());
    EXPECT_EQ(recorder->statuses, (QList<Status>{Status::Denied, Status::AuthorizedWhenInUse}));
}

// With the main bundle rooted at a resource path that does not exist, the manager has no position
// source. Starting then fails as LocationUnknown, not Denied, because permission is granted.
TEST(LocationManager, WithoutAnySourceStartingFailsAsUnknown) {
    kit::Bundle::setMainBundleRoot(":/no-such-bundle");
    LocationAuthorization::shared().setStatus(Status::AuthorizedWhenInUse);
    LocationManager manager;
    ASSERT_EQ(manager.positionSource(), nullptr);
    auto recorder = std::make_shared<Recorder>();
    manager.setDelegate(recorder);
    manager.startUpdatingLocation();
    testsupport::advance(0);
    EXPECT_EQ(recorder->failures, QList<qint64>{LocationManager::LocationUnknown});
}
