/*
 * Checks the shared location manager, built over a position source that the tests drive by hand.
 * Each test swaps the registry's manager for one over a new source, lets the permission request
 * settle, and registers an observer that records the object of every posted notification. Valid
 * entries in posted are locations, and invalid ones mark failures. Tests then follow what is kept
 * as the most recent location, what reaches usage analytics, and how a denial moves through the
 * in-memory flag and the locationDenied entry that a later run reads from defaults.json.
 */
#include "core/ORVLocationManager.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/services/location/LocationAuthorization.h"
#include "kit/services/location/LocationManager.h"
#include "support/FakePositionSource.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using Status = kit::LocationAuthorization::Status;
using testsupport::FakePositionSource;

namespace {

class ORVLocationManagerTest : public testing::Test {
protected:
    // The registry takes ownership of the new manager, and source keeps a raw pointer into it that
    // stays valid while that manager is registered; advance(0) runs queued work so the permission
    // answer arrives before the test body.
    void SetUp() override {
        auto fake = std::make_unique<FakePositionSource>();
        source = fake.get();
        kit::SharedRegistry::instance().replace<ORVLocationManager>(
            std::make_unique<ORVLocationManager>(std::make_unique<kit::LocationManager>(std::move(fake))));
        testsupport::advance(0); // the passenger answers the request for permission
        manager().registerForUpdateNotifications(
            &observer, [this](const kit::Notification& notification) { posted.append(notification.object); });
    }

    static ORVLocationManager& manager() { return ORVLocationManager::sharedManager(); }
    static void setStatus(Status status) { kit::LocationAuthorization::shared().setStatus(status); }

    // The flag as the next run of the application finds it on disk.
    static QVariant storedFlag() {
        return kit::UserDefaults(QDir(testsupport::dataRoot()).filePath("defaults.json"))
            .objectForKey("locationDenied");
    }

    // Fixed extra values and a null timestamp make two calls with the same coordinates compare
    // equal, so tests can match posted and kept locations with ==.
    static kit::Location at(double latitude, double longitude) {
        return kit::Location(QGeoCoordinate(latitude, longitude), 5, 8, QDateTime());
    }

    FakePositionSource* source = nullptr;
    // Serves as the key for the update callback, so unregisterForNotifications can remove exactly
    // this registration.
    QObject observer;
    QVariantList posted;
};

} // namespace

TEST_F(ORVLocationManagerTest, IsMadeForTenMetresAndAsksToUseThePositionWhileInUse) {
    EXPECT_EQ(manager().locationManager().desiredAccuracy(), kit::LocationManager::AccuracyNearestTenMeters);
    EXPECT_EQ(kit::LocationManager::authorizationStatus(), Status::AuthorizedWhenInUse);
    EXPECT_FALSE(manager().locationManager().isUpdatingLocation());
    EXPECT_FALSE(manager().mostRecentLocation().has_value());
}

// Only the newest report is held: latitude 59.3310, longitude 18.0580 and horizontal accuracy 10.
// The second report gives no vertical value, so vertical accuracy reads as negative even though
// the first report gave 6.5.
TEST_F(ORVLocationManagerTest, EachPositionIsReportedToUsageAnalytics) {
    manager().startUpdates();
    source->report(59.3303, 18.0587, 4.5, 6.5);
    source->report(59.3310, 18.0580, 10);
    const std::optional<kit::UsageAnalytics::Location> reported =
        kit::UsageAnalytics::sharedInstance().location();
    ASSERT_TRUE(reported.has_value());
    EXPECT_DOUBLE_EQ(reported->latitude, 59.3310);
    EXPECT_DOUBLE_EQ(reported->longitude, 18.0580);
    EXPECT_FLOAT_EQ(reported->horizontalAccuracy, 10.0f);
    EXPECT_LT(reported->verticalAccuracy, 0.0f) << "unknown";
}

// After unregistering, positions still update mostRecentLocation, but posted stays at one entry.
TEST_F(ORVLocationManagerTest, PositionsAreKeptAndPostedToRegisteredObservers) {
    manager().startUpdates();
    EXPECT_TRUE(source->isRunning());
    source->report(59.3303, 18.0587, 4.5);
    ASSERT_EQ(posted.size(), 1);
    const kit::Location location = posted.first().value<kit::Location>();
    EXPECT_DOUBLE_EQ(location.coordinate().latitude(), 59.3303);
    EXPECT_EQ(manager().mostRecentLocation(), location);

    manager().unregisterForNotifications(&observer);
    source->report(59.3310, 18.0580);
    EXPECT_EQ(posted.size(), 1);
    EXPECT_DOUBLE_EQ(manager().mostRecentLocation()->coordinate().latitude(), 59.3310);
}

// A batch of three calls the delegate method directly, and only its last element, 59.3/18.3, is
// posted once and kept.
TEST_F(ORVLocationManagerTest, OfSeveralPositionsOnlyTheNewestIsKeptAndPosted) {
    manager().locationManagerDidUpdateLocations(manager().locationManager(),
                                                {at(59.1, 18.1), at(59.2, 18.2), at(59.3, 18.3)});
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first().value<kit::Location>(), at(59.3, 18.3));
    EXPECT_EQ(manager().mostRecentLocation(), at(59.3, 18.3));
}

// A timeout posts one invalid value, leaves locationDenied false and does not stop the source.
TEST_F(ORVLocationManagerTest, AFailureThatIsNotADenialPostsNoLocationAndLeavesTheFlag) {
    manager().startUpdates();
    source->fail(QGeoPositionInfoSource::UpdateTimeoutError);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_FALSE(posted.first().isValid());
    EXPECT_FALSE(manager().locationDenied());
    EXPECT_TRUE(source->isRunning());
}

// startUpdates has already written false to disk. The status change reaches the manager only when
// advance lets the service report it, and the manager then sets the flag, stops updating, stores
// true and posts one invalid value. Later denials, from the source or called directly, post
// nothing more.
TEST_F(ORVLocationManagerTest, ADenialStopsUpdatesStoresTheFlagAndPostsOnce) {
    manager().startUpdates();
    EXPECT_EQ(storedFlag(), QVariant(false));
    setStatus(Status::Denied); // the passenger withdraws the permission: the service reports it
    testsupport::advance(0);
    EXPECT_TRUE(manager().locationDenied());
    EXPECT_FALSE(manager().locationManager().isUpdatingLocation());
    EXPECT_EQ(storedFlag(), QVariant(true));
    ASSERT_EQ(posted.size(), 1);
    EXPECT_FALSE(posted.first().isValid());

    source->fail(QGeoPositionInfoSource::AccessError);
    manager().locationManagerDidFailWithError(
        manager().locationManager(), {kit::LocationManager::ErrorDomain, kit::LocationManager::Denied, {}});
    EXPECT_EQ(posted.size(), 1) << "nothing more once denied";
}

// Starting while denied still starts updates and stores true at once; when the refusal arrives on
// advance it finds the flag set, so nothing is posted.
TEST_F(ORVLocationManagerTest, StartingWhileDeniedStartsAnywayAndStoresTheFlag) {
    setStatus(Status::Denied);
    manager().startUpdates();
    EXPECT_TRUE(manager().locationManager().isUpdatingLocation());
    EXPECT_TRUE(manager().locationDenied());
    EXPECT_EQ(storedFlag(), QVariant(true));
    testsupport::advance(0); // the service's refusal finds the flag set
    EXPECT_TRUE(posted.isEmpty());
}

// A position after a denial clears the flag in memory only. Disk keeps true until stopUpdates
// writes false.
TEST_F(ORVLocationManagerTest, APositionAfterADenialClearsTheFlagInMemoryOnly) {
    setStatus(Status::Denied);
    manager().startUpdates();
    testsupport::advance(0);
    setStatus(Status::AuthorizedWhenInUse);
    manager().locationManager().startUpdatingLocation();
    source->report(59.33, 18.06);
    EXPECT_FALSE(manager().locationDenied());
    EXPECT_EQ(storedFlag(), QVariant(true));

    manager().stopUpdates();
    EXPECT_EQ(storedFlag(), QVariant(false));
}

// A new manager starts with the flag false whatever disk holds; the stored value comes back only
// when launch code reads LocationDeniedKey and calls setLocationDenied.
TEST_F(ORVLocationManagerTest, TheStoredFlagOutlivesTheRunAndLaunchCopiesItBack) {
    setStatus(Status::Denied);
    manager().startUpdates();
    ASSERT_EQ(storedFlag(), QVariant(true));

    kit::SharedRegistry::instance().replace<ORVLocationManager>(std::make_unique<ORVLocationManager>(
        std::make_unique<kit::LocationManager>(std::make_unique<FakePositionSource>())));
    EXPECT_FALSE(manager().locationDenied());
    // What the application delegate does at launch:
    if (kit::UserDefaults::standardUserDefaults().boolForKey(ORVLocationManager::LocationDeniedKey)) {
        manager().setLocationDenied(true);
    }
    EXPECT_TRUE(manager().locationDenied());
}
