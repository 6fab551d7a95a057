/*
 * Tests the application delegate's launch sequence and what it does later: the order of launch
 * steps, the choice between a guide and push registration on later launches, upgrade cleanup, the
 * first-launch flag, becoming active, tag manager container refresh and macros, local store
 * accessors, confirm links and card-page checks. RecordingAppDelegate records each step's name
 * before running the base step. Configuration, push registration, the launch notification and
 * location denial are replaced by a record alone, so they have no side effects. The fixture
 * constructor points the shared API client at a local booking service before any test launches.
 */
#include "support/TestSupport.h"

#include "AppDelegate.h"
#include "booking/ORVBookingViewController.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalStoreStack.h"
#include "core/ORVLocalization.h"
#include "core/ORVPushManager.h"
#include "core/OrvantaAPIClient.h"
#include "shell/ORVGTMHelper.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "shell/guide/ORVSwipeGuideViewController.h"
#include "sim/BookingService.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/TagContainer.h"
#include "kit/services/TagManager.h"
#include "kit/services/location/LocationAuthorization.h"
#include "kit/services/social/FacebookLogin.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

/// The brand's delegate with every launch step and hand-over recorded.
class RecordingAppDelegate : public AppDelegate {
public:
    // Step names in the order the delegate called them.
    QStringList steps;

protected:
    void updateApplicationVersion() override {
        record("version", [this] { AppDelegate::updateApplicationVersion(); });
    }
    void updateFirstLaunchFlag() override {
        record("first launch", [this] { AppDelegate::updateFirstLaunchFlag(); });
    }
    void setupTimeZone() override {
        record("time zone", [this] { AppDelegate::setupTimeZone(); });
    }
    void registerArchiveClassAliases() override {
        record("archive aliases", [this] { AppDelegate::registerArchiveClassAliases(); });
    }
    void setupBranding() override {
        record("branding", [this] { AppDelegate::setupBranding(); });
    }
    void makeRootViewControllerAndWindow() override {
        record("root and window", [this] { AppDelegate::makeRootViewControllerAndWindow(); });
    }
    void startFacebookLogin(kit::Application& application, const QVariantMap& options) override {
        record("facebook login", [&] { AppDelegate::startFacebookLogin(application, options); });
    }
    void openTagManagerContainer() override {
        record("tag manager", [this] { AppDelegate::openTagManagerContainer(); });
    }
    void startAnalytics() override {
        record("analytics", [this] { AppDelegate::startAnalytics(); });
    }
    // Only recorded, so nothing is downloaded and tests set the configuration directly.
    void updateClientConfig() override { steps << "configuration"; }
    void setupUserCredentialsInvalidHandler() override {
        record("sign-out handler", [this] { AppDelegate::setupUserCredentialsInvalidHandler(); });
    }
    void migratePushSettings() override {
        record("migration", [this] { AppDelegate::migratePushSettings(); });
    }
    void presentSwipeGuideWithObjects(const QList<ORVSwipeObject>& objects, bool skipIntro,
                                      bool skipCard) override {
        // The two flags are recorded in words, e.g. "guide without intro card" for skipIntro true
        // and skipCard false, before the real presentation runs.
        steps << QStringLiteral("guide %1 %2")
                     .arg(skipIntro ? "without intro" : "full", skipCard ? "no card" : "card");
        AppDelegate::presentSwipeGuideWithObjects(objects, skipIntro, skipCard);
    }
    // These four steps are only recorded, so later launches can be compared by step name without
    // side effects.
    void registerApplicationForRemoteNotifications(kit::Application&) override {
        steps << "push registration";
    }
    void receiveLaunchRemoteNotification(kit::Application&, const QVariantMap&) override {
        steps << "launch notification";
    }
    void setLocationDenied() override { steps << "location denied"; }

private:
    // The name is recorded before the step runs, so steps called from inside it appear after it.
    void record(const char* name, const std::function<void()>& step) {
        steps << QString::fromLatin1(name);
        step();
    }
};

class AppDelegateTest : public testing::Test {
protected:
    AppDelegateTest() {
        EXPECT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    }

    sim::BookingService service;
    // The short advance lets work the launch schedules shortly after it runs, such as the
    // container's arrival, before the test reads the steps.
    std::shared_ptr<RecordingAppDelegate> launch(const QVariantMap& options = {}) {
        auto delegate = std::make_shared<RecordingAppDelegate>();
        kit::Application::sharedApplication().setDelegate(delegate);
        EXPECT_TRUE(kit::Application::sharedApplication().launch(options));
        testsupport::advance(0.01);
        return delegate;
    }
    kit::UserDefaults& defaults() { return kit::UserDefaults::standardUserDefaults(); }
};

} // namespace

TEST_F(AppDelegateTest, TheFirstLaunchRunsEveryStepInOrderAndAsksForTheFullGuide) {
    const auto delegate = launch();
    // "configuration" comes before the guide, and "migration" comes last after it.
    EXPECT_EQ(delegate->steps,
              (QStringList{"version", "first launch", "time zone", "archive aliases", "branding",
                           "root and window", "facebook login", "tag manager", "analytics", "configuration",
                           "sign-out handler", "guide full card", "migration"}));
    EXPECT_EQ(kit::FacebookLogin::sharedInstance().launchCount(), 1);
    EXPECT_EQ(kit::FacebookLogin::sharedInstance().activationCount(), 1);
    EXPECT_TRUE(defaults().boolForKey(ORVAppDelegate::IsFirstLaunchKey));
    // The launch stores the current version, read back here.
    EXPECT_EQ(defaults().stringForKey(ORVAppDelegate::AppVersionKey), "4.2.0");
    ASSERT_NE(ORVAppDelegate::sharedAppDelegate(), nullptr);
    EXPECT_EQ(delegate->window()->rootViewController(), delegate->rootViewController());
    EXPECT_TRUE(delegate->window()->isKeyWindow());
    EXPECT_EQ(delegate->rootViewController()->rootNavigationController()->topViewController(),
              delegate->rootViewController()->bookViewController());
}

TEST_F(AppDelegateTest, LaterLaunchesRegisterForNotificationsUnlessTheCardPageIsDue) {
    struct Case {
        const char* name;
        bool cardPayments;
        bool hasSeenPaymentGuide;
        QStringList tail;
    };
    const Case cases[] = {
        {"card payments off", false, false, {"push registration", "launch notification", "location denied"}},
        {"card page already built",
         true,
         true,
         {"push registration", "launch notification", "location denied"}},
        {"card page due", true, false, {"guide without intro card"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults().setBool(false, ORVAppDelegate::IsFirstLaunchKey);
        // The passenger said no to location: the booking screen stores that again when it starts.
        kit::LocationAuthorization::shared().setStatus(kit::LocationAuthorization::Status::Denied);
        defaults().setBool(true, ORVAppDelegate::LocationDeniedKey);
        if (c.hasSeenPaymentGuide) {
            defaults().setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
        } else {
            defaults().removeObjectForKey(ORVAppDelegate::HasSeenPaymentGuideKey);
        }
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{"CreditCardPaymentsEnabled", c.cardPayments}});
        // The options carry a remote notification payload, so a later launch that does not show a
        // guide also records "launch notification".
        const auto delegate =
            launch({{kit::Application::LaunchOptionsRemoteNotificationKey, QVariantMap{{"OrderId", 7}}}});
        // The first 11 entries run from version through sign-out handler, and the last entry is
        // migration. mid(11, size − 12) keeps only what lies between them.
        EXPECT_EQ(delegate->steps.mid(11, delegate->steps.size() - 12), c.tail);
    }
}

TEST_F(AppDelegateTest, AnUpgradeDeletesOnlyThePreviousVersionsTextsFile) {
    // A stored 4.1.0 makes this launch an upgrade to 4.2.0.
    defaults().setString(QStringLiteral("4.1.0"), ORVAppDelegate::AppVersionKey);
    const QDir documents(kit::Paths::documentsDirectory());
    QDir().mkpath(documents.path());
    for (const QString& name : {QStringLiteral("strings_4.1.0.json"), QStringLiteral("strings_4.2.0.json")}) {
        QFile file(documents.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{}");
    }
    launch();
    // Only the texts file named for the previous version is deleted; the current version's file is
    // kept.
    EXPECT_FALSE(QFile::exists(documents.filePath("strings_4.1.0.json")));
    EXPECT_TRUE(QFile::exists(documents.filePath("strings_4.2.0.json")));
    EXPECT_EQ(defaults().stringForKey(ORVAppDelegate::AppVersionKey), "4.2.0");
}

TEST_F(AppDelegateTest, TheFirstLaunchFlagReadsYesOnlyOnTheVeryFirstLaunch) {
    launch();
    EXPECT_TRUE(defaults().boolForKey(ORVAppDelegate::IsFirstLaunchKey));
    // The second and third launches read false, so the flag is set only when no earlier launch is
    // recorded.
    launch();
    EXPECT_FALSE(defaults().boolForKey(ORVAppDelegate::IsFirstLaunchKey));
    launch();
    EXPECT_FALSE(defaults().boolForKey(ORVAppDelegate::IsFirstLaunchKey));
}

TEST_F(AppDelegateTest, BecomingActiveWithABadgeReturnsToTheBookingScreen) {
    // Both flags are set so launch presents no guide that could take the place of the test's
    // screens.
    defaults().setBool(false, ORVAppDelegate::IsFirstLaunchKey); // no guide
    defaults().setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
    const auto delegate = launch();
    const auto root = delegate->rootViewController();
    root->rootNavigationController()->pushViewController(kit::makeShared<kit::ViewController>(), false);
    root->presentViewController(kit::makeShared<ORVBaseViewController>(), false);
    testsupport::processEvents();
    kit::Application::sharedApplication().setApplicationIconBadgeNumber(3);
    // Becoming active with a badge of 3 clears the badge and unwinds the UI. The navigation stack
    // goes back to one screen, and the presented screen is dismissed.
    kit::Application::sharedApplication().becomeActive();
    testsupport::advance(1);
    EXPECT_EQ(kit::Application::sharedApplication().applicationIconBadgeNumber(), 0);
    EXPECT_EQ(root->rootNavigationController()->viewControllers().size(), 1u);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(AppDelegateTest, TheTagManagerContainerIsRefreshedOnlyWhenStale) {
    const auto delegate = launch();
    ASSERT_NE(delegate->container(), nullptr);
    kit::Application& application = kit::Application::sharedApplication();
    const int refreshes = delegate->container()->refreshCount();
    // After 899 s the container is not yet stale. Two more seconds, 901 in all, make it stale, so
    // the refresh happens between those times.
    testsupport::advance(899);
    application.resignActive();
    application.becomeActive();
    EXPECT_EQ(delegate->container()->refreshCount(), refreshes);
    testsupport::advance(2);
    application.resignActive();
    application.becomeActive();
    EXPECT_EQ(delegate->container()->refreshCount(), refreshes + 1);
}

TEST_F(AppDelegateTest, AContainerArrivingAfterTheDelegateWentIsLeftAlone) {
    kit::Application& application = kit::Application::sharedApplication();
    auto delegate = std::make_shared<RecordingAppDelegate>();
    application.setDelegate(delegate);
    ASSERT_TRUE(application.launch({}));
    // The application drops the delegate and the test releases it. The weak pointer then expiring
    // proves nothing else held it.
    application.setDelegate(nullptr);
    std::weak_ptr<RecordingAppDelegate> gone = delegate;
    delegate.reset();
    ASSERT_TRUE(gone.expired());

    // The container arrives only now, after the delegate has gone. It must keep a refresh count of
    // 0 and have no macro handler.
    testsupport::advance(0.01);
    const auto& containers = kit::TagManager::sharedInstance().containers();
    ASSERT_EQ(containers.size(), 1);
    EXPECT_EQ(containers.front()->refreshCount(), 0);
    EXPECT_FALSE(containers.front()->valueForMacro("Locale").isValid());
}

TEST_F(AppDelegateTest, TheContainerMacrosAreAnsweredByTheTagManagerHelper) {
    const auto delegate = launch();
    ASSERT_NE(delegate->container(), nullptr);
    kit::TagContainer& container = *delegate->container();
    EXPECT_EQ(container.valueForMacro("Locale").toString(),
              ORVLocalization::sharedLocalization().currentLocale());
    EXPECT_FALSE(container.valueForMacro("Locale").toString().isEmpty());
    // The helper answers the Locale and AppPrefix macros, and answers anything else with an
    // invalid value.
    EXPECT_EQ(container.valueForMacro("AppPrefix").toString(), "BRI");
    EXPECT_FALSE(ORVGTMHelper::sharedInstance().valueForMacro("Other", {}).isValid());
    // Values set on the container are what the helper's typed getters read.
    container.setValues(QJsonObject{{"answer", 42}, {"name", "brisvane"}});
    EXPECT_EQ(ORVGTMHelper::int64ForKey("answer"), 42);
    EXPECT_EQ(ORVGTMHelper::stringForKey("name"), "brisvane");
}

TEST_F(AppDelegateTest, TheTagManagerHelperReadsNothingWithoutAContainer) {
    // With no container the getters fall back to an empty string and 0.
    EXPECT_EQ(ORVGTMHelper::stringForKey("name"), QString());
    EXPECT_EQ(ORVGTMHelper::int64ForKey("answer"), 0);
}

TEST_F(AppDelegateTest, TheTagManagerHelperPushesOntoTheDataLayer) {
    ORVGTMHelper::dataLayerPush({{"event", "openScreen"}, {"screenName", "Booking"}});
    ORVGTMHelper::dataLayerPush({{"screenName", "Feedback"}});
    const kit::DataLayer& dataLayer = kit::TagManager::sharedInstance().dataLayer();
    ASSERT_EQ(dataLayer.pushes().size(), 2);
    // Each push is kept in order, so the first still has its event.
    EXPECT_EQ(dataLayer.pushes().first().values.value("event"), "openScreen");
    EXPECT_EQ(dataLayer.get("screenName"), "Feedback") << "a later push replaces a value";
    // get returns the latest value per key, and keys not pushed again keep their earlier values.
    EXPECT_EQ(dataLayer.get("event"), "openScreen");
}

TEST_F(AppDelegateTest, TheLocalStoreAccessorsAreTheSharedStacks) {
    // A delegate that never launched still returns the shared stack's objects.
    const AppDelegate delegate;
    ORVLocalStoreStack& stack = ORVLocalStoreStack::sharedStack();
    EXPECT_EQ(&delegate.managedObjectContext(), &stack.managedObjectContext());
    EXPECT_EQ(delegate.managedObjectModel(), stack.managedObjectModel());
    ASSERT_NE(delegate.persistentStoreCoordinator(), nullptr);
    EXPECT_EQ(delegate.persistentStoreCoordinator(), stack.persistentStoreCoordinator());
    EXPECT_EQ(ORVAppDelegate::applicationDocumentsDirectory(), kit::Paths::documentsDirectory());
    EXPECT_TRUE(
        ORVLocalStoreStack::storeFilePath().startsWith(ORVAppDelegate::applicationDocumentsDirectory()));
}

TEST_F(AppDelegateTest, AConfirmLinkIsTakenOnlyWithOurSchemeAndFourDigits) {
    launch();
    // Each of these is refused: wrong scheme, five digits, a letter, full-width digits, or the
    // wrong path. receiveURL still returns true, but no alert appears.
    for (const char* refused : {"evil://confirm/1234", "brisvane://confirm/12345", "brisvane://confirm/12a4",
                                "brisvane://confirm/１２３４", "brisvane://other/1234"}) {
        SCOPED_TRACE(refused);
        EXPECT_TRUE(kit::Application::sharedApplication().receiveURL(QUrl(QString::fromUtf8(refused))));
        testsupport::processEvents();
        EXPECT_FALSE(kit::AlertView::anyVisible());
    }
    // The anonymous passenger has no real number: the code cannot be checked.
    EXPECT_TRUE(
        kit::Application::sharedApplication().receiveURL(QUrl(QStringLiteral("brisvane://confirm/1234"))));
    testsupport::processEvents();
    EXPECT_TRUE(kit::AlertView::anyVisible());
}

TEST_F(AppDelegateTest, TheCardPageCheckAsksForOneGuideUntilItCloses) {
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"CreditCardPaymentsEnabled", true}});
    const auto delegate = launch(); // the first launch asks for the full guide
    delegate->steps.clear();
    // The full guide is requested but not yet shown, and a check at this point adds no step.
    delegate->checkIfNewSwipeGuideNeedsToBePresented();
    EXPECT_TRUE(delegate->steps.isEmpty()) << "a guide asked for and not yet shown counts as open";
    testsupport::advance(1);
    ASSERT_NE(delegate->swipeGuideViewController(), nullptr);
    // With the guide shown, a check adds no second guide.
    delegate->checkIfNewSwipeGuideNeedsToBePresented();
    EXPECT_TRUE(delegate->steps.isEmpty()) << "an open guide gets the card page, not a second guide";
    // Two dismissal calls lead to one push registration.
    delegate->swipeGuideDidDismiss(false);
    delegate->swipeGuideDidDismiss(false);
    EXPECT_EQ(delegate->steps, (QStringList{"push registration"})) << "the dismissal counts once";
    EXPECT_TRUE(defaults().boolForKey(ORVAppDelegate::HasSeenPaymentGuideKey))
        << "the full guide had the card page";
    // With the flag cleared and no guide open, the card page is due again, so the check asks for
    // the card-only guide.
    defaults().removeObjectForKey(ORVAppDelegate::HasSeenPaymentGuideKey);
    delegate->checkIfNewSwipeGuideNeedsToBePresented();
    EXPECT_EQ(delegate->steps.last(), "guide without intro card");
    // This dismissal ends that guide. With the flag set again, the next check finds nothing due.
    delegate->swipeGuideDidDismiss(true);
    defaults().setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
    delegate->steps.clear();
    delegate->checkIfNewSwipeGuideNeedsToBePresented();
    EXPECT_TRUE(delegate->steps.isEmpty());
}

TEST_F(AppDelegateTest, BecomingActiveRenewsPushOnlyAfterARegistrationThisRun) {
    defaults().setBool(false, ORVAppDelegate::IsFirstLaunchKey);
    const auto delegate = launch();
    kit::Application& application = kit::Application::sharedApplication();
    delegate->steps.clear();
    // No registration has happened yet this run, so becoming active does not renew push.
    application.becomeActive();
    EXPECT_FALSE(delegate->steps.contains("push registration"));
    application.resignActive();
    // After an explicit registration and 0.1 s for it to complete, becoming active renews push.
    ORVPushManager::sharedManager().registerApplicationForRemoteNotifications(application);
    testsupport::advance(0.1);
    ASSERT_TRUE(ORVPushManager::isServiceEnabled());
    application.becomeActive();
    EXPECT_TRUE(delegate->steps.contains("push registration"));
}
