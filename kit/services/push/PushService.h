#pragma once

#include "kit/foundation/JsonFile.h"
#include "kit/services/push/PushChannel.h"
#include "kit/services/push/RemoteNotificationType.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace kit {

class Application;

/// Remote (push) notifications, in place of the phone's push service. Nothing reaches a real
/// provider: a registration yields this install's own device token, or fails when a test says
/// so, and payloads come from tests or from the local push channel.
///
/// The device token is 32 random bytes made once per install and kept, with whether the last
/// registration succeeded, in "push.json" under the data root (owner-only). Its text form,
/// wherever one is needed, is lower-case hex.
///
/// After the first successful registration the channel listens when the environment variable
/// `ORVANTA_PUSH_PORT` names a port (0: any free port); the port it took is written to the
/// console. Payloads that arrive there go to the application that registered.
class PushService : public QObject {
    Q_OBJECT
public:
    static inline const QString ChannelPortVariable = QStringLiteral("ORVANTA_PUSH_PORT");

    PushService();
    ~PushService() override;

    static PushService& sharedService();

    // ---- what the application asks ----
    /// The ways notifications may show themselves that the application asks the passenger for;
    /// the passenger of this stand-in allows them as asked.
    void registerUserNotificationSettings(RemoteNotificationTypes types);
    RemoteNotificationTypes currentUserNotificationTypes() const { return m_userNotificationTypes; }

    /// Asks for the device token. On the next turn of the scheduler the application's delegate
    /// gets the token, or the failure when one is set.
    void registerForRemoteNotifications(Application& application);
    /// Whether the last registration of this install succeeded (it is kept across runs).
    bool isRegisteredForRemoteNotifications() const;

    /// Hands `payload` to the application's remote-notification callback.
    static void deliverRemoteNotification(Application& application, const QVariantMap& payload);

    // ---- the stand-in ----
    /// This install's device token (made on first use).
    QByteArray deviceToken();
    /// While not empty, registrations fail with this description.
    void setRegistrationError(const QString& description) { m_registrationError = description; }
    PushChannel& channel() { return m_channel; }

private:
    void completeRegistration();
    void openChannelWhenAsked();
    void store();

    JsonFile m_file;
    RemoteNotificationTypes m_userNotificationTypes;
    QString m_registrationError;
    QPointer<Application> m_application;
    QByteArray m_deviceToken;
    bool m_registered = false;
    PushChannel m_channel;
};

} // namespace kit
