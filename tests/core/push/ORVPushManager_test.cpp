/*
 * Tests how the push manager registers for remote notifications and routes the payloads it
 * receives. A delivery goes from kit::PushService::deliverRemoteNotification to the application
 * delegate; RoutingDelegate forwards it to ORVPushManager, which then calls one ORVPushRoutes
 * method on that same delegate, and the delegate records the call together with the badge at that
 * moment. The fixture installs this delegate before each test. registrationEvents reads the
 * analytics hits a registration leaves, and registerAndAnswer lets the push service's answer
 * arrive before a test inspects the manager.
 */
#include "core/ORVPushManager.h"
#include "core/ORVPushRoutes.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/services/push/PushService.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Stands where the library's application delegate will: it hands the remote-notification
// callbacks to the push manager unchanged and offers the two routes, which it records.
struct RoutingDelegate : kit::ApplicationDelegate, ORVPushRoutes {
    // One recorded route: "order" or "feedback", the order id exactly as passed, and the icon
    // badge at the moment of the call.
    struct Route {
        QString name;
        QVariant orderId;
        int badgeWhenRouted;
    };
    QList<Route> routes;

    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application& application,
                                                                     const QByteArray& token) override {
        ORVPushManager::sharedManager().applicationDidRegisterForRemoteNotificationsWithDeviceToken(
            application, token);
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(kit::Application& application,
                                                                     const QString& description) override {
        ORVPushManager::sharedManager().applicationDidFailToRegisterForRemoteNotificationsWithError(
            application, description);
    }
    void applicationDidReceiveRemoteNotification(kit::Application& application,
                                                 const QVariantMap& payload) override {
        ORVPushManager::sharedManager().applicationDidReceiveRemoteNotification(application, payload);
    }

    void goToBookingViewAndPresentOrderWithOrderId(const QVariant& orderId) override {
        routes.append({"order", orderId, badge()});
    }
    void presentFeedbackViewControllerForOrderWithId(const QVariant& orderId) override {
        routes.append({"feedback", orderId, badge()});
    }

    static int badge() { return kit::Application::sharedApplication().applicationIconBadgeNumber(); }
};

class ORVPushManagerTest : public testing::Test {
protected:
    // Each test starts with the recording delegate on the shared application and an analytics
    // tracker running, ahead of any registration.
    void SetUp() override {
        application().setDelegate(delegate);
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId("UA-TEST");
    }

    // The labels of the registration events sent, oldest first; each must be the full event.
    static QStringList registrationEvents() {
        namespace F = kit::AnalyticsFields;
        // Hits outside the Push category are skipped; a Push hit with another action, or one
        // carrying a value, fails the test, but its label is still collected.
        QStringList labels;
        for (const kit::AnalyticsHit& hit : kit::WebAnalytics::sharedInstance().hits()) {
            if (hit.value(F::EventCategory) == "Push") {
                EXPECT_EQ(hit.value(F::EventAction), "register_for_remote_notifications");
                EXPECT_FALSE(hit.contains(F::EventValue));
                labels.append(hit.value(F::EventLabel));
            }
        }
        return labels;
    }

    static kit::Application& application() { return kit::Application::sharedApplication(); }
    static ORVPushManager& manager() { return ORVPushManager::sharedManager(); }
    static kit::PushService& service() { return kit::PushService::sharedService(); }

    // advance(0) lets the registration's answer arrive, so callers can check the token and flags
    // straight after.
    static void registerAndAnswer() {
        manager().registerApplicationForRemoteNotifications(application());
        testsupport::advance(0);
    }

    // Held here as well as by the application, so routes can still be read after setDelegate has
    // replaced it.
    std::shared_ptr<RoutingDelegate> delegate = std::make_shared<RoutingDelegate>();
};

} // namespace

TEST_F(ORVPushManagerTest, PayloadsRouteToTheRatingOnlyWithAnOrderAndTheExactFeedbackAction) {
    struct Case {
        const char* name;
        QVariantMap payload;
        QString route;
        QVariant orderId;
    };
    // Feedback needs a non-null OrderId and an Action that is exactly the text "Feedback"; a
    // lower-case "feedback", any other text, a number or no Action at all takes the order route.
    // The id passes through as an int or a string, or as an invalid QVariant when it is missing or
    // null, and even an empty payload routes once.
    const Case cases[] = {
        {"rating", {{"OrderId", 1042}, {"Action", "Feedback"}}, "feedback", 1042},
        {"rating of a text id", {{"OrderId", "B-7"}, {"Action", "Feedback"}}, "feedback", "B-7"},
        {"lower-case action", {{"OrderId", 1042}, {"Action", "feedback"}}, "order", 1042},
        {"no action", {{"OrderId", 1042}}, "order", 1042},
        {"another action", {{"OrderId", "B-7"}, {"Action", "Status"}}, "order", "B-7"},
        {"action that is not text", {{"OrderId", 1042}, {"Action", 1}}, "order", 1042},
        {"rating without an order", {{"Action", "Feedback"}}, "order", QVariant()},
        {"null order",
         {{"OrderId", QVariant::fromValue(nullptr)}, {"Action", "Feedback"}},
         "order",
         QVariant()},
        {"no payload", {}, "order", QVariant()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Cleared for each case, so the count shows exactly one route per delivery.
        delegate->routes.clear();
        kit::PushService::deliverRemoteNotification(application(), test.payload);
        ASSERT_EQ(delegate->routes.size(), 1);
        EXPECT_EQ(delegate->routes.first().name, test.route);
        EXPECT_EQ(delegate->routes.first().orderId, test.orderId);
        // Pins that a missing or null OrderId arrives as an invalid QVariant, not merely as one
        // that compares equal to it.
        EXPECT_EQ(delegate->routes.first().orderId.isValid(), test.orderId.isValid());
    }
}

TEST_F(ORVPushManagerTest, ReceivingClearsTheBadgeThroughOneBeforeRouting) {
    // Set before connecting, so only the manager's own changes are recorded.
    application().setApplicationIconBadgeNumber(3);
    QList<int> badges;
    QObject::connect(&application(), &kit::Application::applicationIconBadgeNumberChanged,
                     [&](int number) { badges.append(number); });
    kit::PushService::deliverRemoteNotification(application(), {{"OrderId", 5}});
    // From 3 the badge goes to 1 and then to 0, and the route runs only after that, reading 0.
    EXPECT_EQ(badges, (QList<int>{1, 0}));
    ASSERT_EQ(delegate->routes.size(), 1);
    EXPECT_EQ(delegate->routes.first().badgeWhenRouted, 0);
}

TEST_F(ORVPushManagerTest, RoutesWaitForAnApplicationDelegateThatOffersThem) {
    // A plain ApplicationDelegate offers no ORVPushRoutes, so defaultNotificationAction takes no
    // route, and the recording delegate, no longer installed, stays empty.
    application().setDelegate(std::make_shared<kit::ApplicationDelegate>());
    manager().defaultNotificationAction({{"OrderId", 5}});
    EXPECT_TRUE(delegate->routes.isEmpty());
}

TEST_F(ORVPushManagerTest, RegistrationAsksForAllThreeKindsAndKeepsTheToken) {
    // Nothing is enabled before the first registration.
    EXPECT_FALSE(ORVPushManager::isServiceEnabled());
    registerAndAnswer();
    // Registration asks for badge, sound and alert together; the manager keeps the token the
    // service issued and one "Ja" event is logged.
    EXPECT_EQ(service().currentUserNotificationTypes(), kit::RemoteNotificationType::Badge |
                                                            kit::RemoteNotificationType::Sound |
                                                            kit::RemoteNotificationType::Alert);
    EXPECT_EQ(manager().deviceToken(), service().deviceToken());
    EXPECT_TRUE(manager().hasBeenRegisteredForRemoteNotifications());
    EXPECT_TRUE(ORVPushManager::isPushEnabled());
    EXPECT_TRUE(ORVPushManager::isServiceEnabled());
    EXPECT_EQ(registrationEvents(), QStringList{"Ja"});
}

TEST_F(ORVPushManagerTest, AFailedRegistrationKeepsTheTokenButDisablesTheService) {
    registerAndAnswer();
    const QByteArray token = manager().deviceToken();
    // A second registration that fails keeps the earlier token but clears the registered and
    // service flags, adding a "Nej" event after the first "Ja".
    service().setRegistrationError("no push here");
    registerAndAnswer();
    EXPECT_EQ(manager().deviceToken(), token);
    EXPECT_FALSE(manager().hasBeenRegisteredForRemoteNotifications());
    EXPECT_FALSE(ORVPushManager::isServiceEnabled());
    EXPECT_EQ(registrationEvents(), (QStringList{"Ja", "Nej"}));
}

TEST_F(ORVPushManagerTest, ANewRunIsNotEnabledBeforeItsOwnRegistrationEvenWhenPushIsOn) {
    registerAndAnswer();
    // Fresh manager and service instances start a new run: push stays enabled, but the service is
    // not, and there is no token until this run registers.
    kit::SharedRegistry::instance().replace<ORVPushManager>(std::make_unique<ORVPushManager>());
    kit::SharedRegistry::instance().replace<kit::PushService>(std::make_unique<kit::PushService>());
    EXPECT_TRUE(ORVPushManager::isPushEnabled());
    EXPECT_FALSE(ORVPushManager::isServiceEnabled());
    EXPECT_TRUE(manager().deviceToken().isEmpty());
}
