/*
 * Keeps one device token per install and the outcome of the last registration in a JSON file, and
 * answers registrations on a later scheduler turn. The constructor loads the file.
 * registerForRemoteNotifications records the application and schedules completeRegistration, which
 * either reports the set error or makes or reuses the token, marks success, stores, opens the
 * local channel when the port variable is set, and hands the token over. Payloads from the channel
 * reach the recorded application through deliverRemoteNotification.
 */
#include "kit/services/push/PushService.h"

#include "kit/foundation/JsonFile.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/Scheduler.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include <QRandomGenerator>
#include <QtDebug>
#include <array>

namespace kit {

namespace {

const QString DeviceTokenKey = QStringLiteral("deviceToken");
const QString RegisteredKey = QStringLiteral("registered");
constexpr int DeviceTokenBytes = 32;

QByteArray newDeviceToken() {
    // The array holds 32 / 4 = 8 words; they are filled from the system generator and then read
    // back as exactly 32 bytes.
    std::array<quint32, DeviceTokenBytes / sizeof(quint32)> words;
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<const char*>(words.data()), DeviceTokenBytes);
}

} // namespace

PushService::PushService()
    : m_file(Paths::inDataRoot(QStringLiteral("push.json"))), m_channel([this](const QVariantMap& payload) {
          // m_application is a QPointer, so a destroyed application reads as null here; returning
          // false makes the channel answer the sender with an error line.
          if (!m_application) {
              return false;
          }
          deliverRemoteNotification(*m_application, payload);
          return true;
      }) {
    std::optional<QJsonObject> stored = m_file.read();
    // An unreadable file is set aside, and the service starts as if nothing were stored: no token
    // and not registered.
    if (!stored) {
        m_file.keepAside();
        stored = QJsonObject();
    }
    const QByteArray token = QByteArray::fromHex(stored->value(DeviceTokenKey).toString().toLatin1());
    // A missing or malformed hex value decodes to some size other than 32, so the token stays
    // empty and the stored flag is ignored.
    if (token.size() == DeviceTokenBytes) {
        m_deviceToken = token;
        m_registered = stored->value(RegisteredKey).toBool();
    }
}

PushService::~PushService() = default;

PushService& PushService::sharedService() {
    return shared<PushService>();
}

void PushService::registerUserNotificationSettings(RemoteNotificationTypes types) {
    m_userNotificationTypes = types;
}

void PushService::registerForRemoteNotifications(Application& application) {
    m_application = &application;
    // Each call schedules its own completion, and every completion reports to the application
    // recorded last.
    Scheduler::shared().after(0, this, [this] { completeRegistration(); });
}

bool PushService::isRegisteredForRemoteNotifications() const {
    return m_registered;
}

void PushService::deliverRemoteNotification(Application& application, const QVariantMap& payload) {
    application.receiveRemoteNotification(payload);
}

QByteArray PushService::deviceToken() {
    // The new token is stored at once, so the same token survives a restart even before any
    // registration completes.
    if (m_deviceToken.isEmpty()) {
        m_deviceToken = newDeviceToken();
        store();
    }
    return m_deviceToken;
}

void PushService::completeRegistration() {
    // If the application is gone by this turn, nothing is stored and nothing is reported.
    if (!m_application) {
        return;
    }
    if (!m_registrationError.isEmpty()) {
        m_registered = false;
        store();
        m_application->failToRegisterForRemoteNotifications(m_registrationError);
        return;
    }
    const QByteArray token = deviceToken();
    m_registered = true;
    store();
    // The channel opens before the token is handed over; once it is listening, later registrations
    // keep its first port.
    openChannelWhenAsked();
    m_application->receiveDeviceToken(token);
}

void PushService::openChannelWhenAsked() {
    if (m_channel.isListening() || !qEnvironmentVariableIsSet(qPrintable(ChannelPortVariable))) {
        return;
    }
    bool valid = false;
    const uint port = qEnvironmentVariable(qPrintable(ChannelPortVariable)).toUInt(&valid);
    // Values above 65535 are refused because the cast to quint16 would wrap them; for example,
    // 65536 would become 0, which means any free port.
    if (!valid || port > 65535) {
        qWarning().noquote() << "push channel: invalid port in" << ChannelPortVariable;
        return;
    }
    const quint16 listening = m_channel.listen(static_cast<quint16>(port));
    if (listening == 0) {
        qWarning().noquote() << "push channel: cannot listen on 127.0.0.1:" + QString::number(port);
        return;
    }
    qInfo().noquote() << "push channel listening on port" << listening;
}

void PushService::store() {
    m_file.write(
        {{DeviceTokenKey, QString::fromLatin1(m_deviceToken.toHex())}, {RegisteredKey, m_registered}});
}

} // namespace kit
