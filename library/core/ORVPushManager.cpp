/*
 * Handles push registration and incoming notifications through one shared manager. Registration
 * asks the push service for badge, sound and alert settings, then for a device token. The delegate
 * callbacks record the token and a success flag and report the outcome to analytics.
 * isServiceEnabled needs both that flag and the platform's registered state. A received payload
 * first clears the badge and is then routed to the delegate's ORVPushRoutes by its order id and
 * action.
 */
#include "core/ORVPushManager.h"

#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVPushRoutes.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/services/push/PushService.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

namespace {

// A payload value; absent and null values are none.
QVariant payloadValue(const QVariantMap& payload, const QString& key) {
    const QVariant value = payload.value(key);
    // A null value becomes an invalid QVariant, so the later isValid check rejects both absent and
    // null order ids.
    return value.isNull() ? QVariant() : value;
}

bool isFeedbackAction(const QVariant& action) {
    // Only a string exactly equal to "Feedback" counts; a number, or the word in other letter
    // case, does not.
    return action.typeId() == QMetaType::QString && action.toString() == ORVPushManager::FeedbackAction;
}

// Every registration's outcome is counted in web analytics; nothing else is done with a failure.
void reportRegistration(bool succeeded) {
    ORVGoogleAnalyticsHelper::sendEventWithCategory(
        QStringLiteral("Push"), QStringLiteral("register_for_remote_notifications"),
        succeeded ? QStringLiteral("Ja") : QStringLiteral("Nej"), std::nullopt);
}

} // namespace

ORVPushManager& ORVPushManager::sharedManager() {
    return kit::shared<ORVPushManager>();
}

bool ORVPushManager::isServiceEnabled() {
    return sharedManager().hasBeenRegisteredForRemoteNotifications() && isPushEnabled();
}

bool ORVPushManager::isPushEnabled() {
    return kit::PushService::sharedService().isRegisteredForRemoteNotifications();
}

void ORVPushManager::registerApplicationForRemoteNotifications(kit::Application& application) {
    kit::PushService& service = kit::PushService::sharedService();
    service.registerUserNotificationSettings(kit::RemoteNotificationType::Badge |
                                             kit::RemoteNotificationType::Sound |
                                             kit::RemoteNotificationType::Alert);
    service.registerForRemoteNotifications(application);
}

void ORVPushManager::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    kit::Application& application, const QByteArray& deviceToken) {
    (void)application;
    // The token is stored even when empty, but only a non-empty token counts as success and is
    // reported. An empty token leaves the flag as it was.
    m_deviceToken = deviceToken;
    if (!deviceToken.isEmpty()) {
        reportRegistration(true);
        m_hasBeenRegisteredForRemoteNotifications = true;
    }
}

void ORVPushManager::applicationDidFailToRegisterForRemoteNotificationsWithError(
    kit::Application& application, const QString& errorDescription) {
    (void)application;
    (void)errorDescription;
    // A failure clears the flag even after an earlier success, so isServiceEnabled then reports
    // false.
    m_hasBeenRegisteredForRemoteNotifications = false;
    reportRegistration(false);
}

void ORVPushManager::applicationDidReceiveRemoteNotification(kit::Application& application,
                                                             const QVariantMap& payload) {
    (void)application;
    removeApplicationBadgeNumber();
    defaultNotificationAction(payload);
}

void ORVPushManager::removeApplicationBadgeNumber() {
    kit::Application& application = kit::Application::sharedApplication();
    application.setApplicationIconBadgeNumber(1);
    application.setApplicationIconBadgeNumber(0);
}

void ORVPushManager::defaultNotificationAction(const QVariantMap& payload) {
    const std::shared_ptr<ORVPushRoutes> routes =
        std::dynamic_pointer_cast<ORVPushRoutes>(kit::Application::sharedApplication().delegate());
    // Without a delegate that implements ORVPushRoutes, the payload is dropped; the badge has
    // already been cleared by then.
    if (!routes) {
        return;
    }
    const QVariant orderId = payloadValue(payload, OrderIdKey);
    const QVariant action = payloadValue(payload, ActionKey);
    // A feedback action without a valid order id falls through to the booking screen and passes
    // the invalid id, so no order opens.
    if (orderId.isValid() && isFeedbackAction(action)) {
        routes->presentFeedbackViewControllerForOrderWithId(orderId);
    } else {
        routes->goToBookingViewAndPresentOrderWithOrderId(orderId);
    }
}
