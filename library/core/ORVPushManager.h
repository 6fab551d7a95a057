#pragma once

#include "kit/ui/ApplicationDelegate.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

/// The library's one owner of push notifications: registers the application for badge, sound
/// and alert notifications, keeps the device token of the last successful registration and
/// whether one succeeded in this run, clears the icon badge, and turns a received payload into
/// a route of the application delegate (`ORVPushRoutes`): the order it names, or that order's
/// rating.
///
/// The application delegate hands it the three remote-notification callbacks unchanged.
class ORVPushManager : public kit::ApplicationDelegate {
public:
    static inline const QString OrderIdKey = QStringLiteral("OrderId");
    static inline const QString ActionKey = QStringLiteral("Action");
    /// The "Action" that asks for the rating of the order.
    static inline const QString FeedbackAction = QStringLiteral("Feedback");

    static ORVPushManager& sharedManager();

    /// Whether a registration succeeded in this run and the platform reports push enabled.
    static bool isServiceEnabled();
    /// Whether the platform reports the application registered for remote notifications.
    static bool isPushEnabled();

    /// Asks for badge, sound and alert notifications, then for the device token; the answer
    /// arrives through the application delegate's callbacks.
    void registerApplicationForRemoteNotifications(kit::Application& application);

    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application& application,
                                                                     const QByteArray& deviceToken) override;
    void
    applicationDidFailToRegisterForRemoteNotificationsWithError(kit::Application& application,
                                                                const QString& errorDescription) override;
    /// Clears the icon badge, then routes the payload (empty: no payload).
    void applicationDidReceiveRemoteNotification(kit::Application& application,
                                                 const QVariantMap& payload) override;

    /// Sets the icon badge to 1 and then to 0.
    void removeApplicationBadgeNumber();
    /// An "OrderId" with the "Action" "Feedback" opens that order's rating; anything else, no
    /// payload included, shows the booking screen with the order named, if any. Nothing
    /// happens while the application's delegate offers no routes.
    void defaultNotificationAction(const QVariantMap& payload);

    /// The token of the last successful registration; empty until one succeeds.
    QByteArray deviceToken() const { return m_deviceToken; }
    bool hasBeenRegisteredForRemoteNotifications() const { return m_hasBeenRegisteredForRemoteNotifications; }
    void setHasBeenRegisteredForRemoteNotifications(bool registered) {
        m_hasBeenRegisteredForRemoteNotifications = registered;
    }

private:
    QByteArray m_deviceToken;
    bool m_hasBeenRegisteredForRemoteNotifications = false;
};
