/*
 * Tests PushService registration and delivery through the shared Application, with PushRecorder as
 * the delegate collecting tokens, failure descriptions and payloads. Registration answers on the
 * next event-loop turn, so registered() calls registerForRemoteNotifications, advances one turn
 * and then reads the newest token. nextRun puts a fresh service into SharedRegistry over the same
 * data root. That lets tests check what survives a restart: the token, a remembered failure, and a
 * corrupt store file being set aside.
 */
#include "kit/foundation/SharedRegistry.h"
#include "kit/services/push/PushService.h"
#include "kit/ui/Application.h"
#include "kit/ui/ApplicationDelegate.h"
#include "kit/ui/Window.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using kit::PushService;

namespace {

// What the application's delegate heard of push.
struct PushRecorder : kit::ApplicationDelegate {
    QList<QByteArray> tokens;
    QStringList failures;
    QList<QVariantMap> payloads;

    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application&,
                                                                     const QByteArray& token) override {
        tokens.append(token);
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(kit::Application&,
                                                                     const QString& description) override {
        failures.append(description);
    }
    void applicationDidReceiveRemoteNotification(kit::Application&, const QVariantMap& payload) override {
        payloads.append(payload);
    }
};

class PushServiceTest : public testing::Test {
protected:
    // A new recorder is installed before every test, so each test's lists start empty.
    void SetUp() override { application().setDelegate(recorder); }

    static kit::Application& application() { return kit::Application::sharedApplication(); }

    // A new service over the same data root, as in the next run of the application.
    static PushService& nextRun() {
        // The returned reference is the new instance held by the registry, standing for the
        // service of a later run.
        return kit::SharedRegistry::instance().replace<PushService>(std::make_unique<PushService>());
    }

    // Registers and lets the answer arrive.
    QByteArray registered(PushService& service) {
        const qsizetype before = recorder->tokens.size();
        service.registerForRemoteNotifications(application());
        testsupport::advance(0);
        // An empty array means no new token arrived, for example when registration failed, so
        // callers can check isEmpty.
        return recorder->tokens.size() > before ? recorder->tokens.last() : QByteArray();
    }

    std::shared_ptr<PushRecorder> recorder = std::make_shared<PushRecorder>();
};

} // namespace

TEST_F(PushServiceTest, RegistrationAnswersOnTheNextTurnWithOneStableTokenPerInstall) {
    PushService& service = PushService::sharedService();
    service.registerForRemoteNotifications(application());
    // Nothing reaches the delegate, and the service is not yet registered, until the event loop
    // turns.
    EXPECT_TRUE(recorder->tokens.isEmpty());
    EXPECT_FALSE(service.isRegisteredForRemoteNotifications());

    testsupport::advance(0);
    ASSERT_EQ(recorder->tokens.size(), 1);
    const QByteArray token = recorder->tokens.first();
    // Every token is expected to be 32 bytes long.
    EXPECT_EQ(token.size(), 32);
    EXPECT_TRUE(service.isRegisteredForRemoteNotifications());
    // Registering again with the same service hands back the same token.
    EXPECT_EQ(registered(service), token);

    PushService& next = nextRun();
    // A fresh service reports itself registered before it registers, so that state is read from
    // the data root.
    EXPECT_TRUE(next.isRegisteredForRemoteNotifications());
    EXPECT_EQ(registered(next), token);
}

TEST_F(PushServiceTest, AFailedRegistrationTellsTheDelegateAndIsRemembered) {
    PushService& service = PushService::sharedService();
    const QByteArray token = registered(service);
    // The next registration then fails with this description instead of producing a token.
    service.setRegistrationError("no push service here");
    EXPECT_TRUE(registered(service).isEmpty());
    EXPECT_EQ(recorder->failures, QStringList{"no push service here"});
    EXPECT_FALSE(service.isRegisteredForRemoteNotifications());
    // The failure is kept on disk: a fresh service also reports not registered.
    EXPECT_FALSE(nextRun().isRegisteredForRemoteNotifications());

    // Registering once more yields the original token, so the failure did not discard the stored
    // token.
    EXPECT_EQ(registered(PushService::sharedService()), token);
}

TEST_F(PushServiceTest, AnUnreadableStoreIsSetAsideAndANewTokenMade) {
    // push.json in the data root is filled with text that is not JSON before any service reads it.
    const QString path = QDir(testsupport::dataRoot()).filePath("push.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();

    PushService& service = PushService::sharedService();
    EXPECT_FALSE(service.isRegisteredForRemoteNotifications());
    EXPECT_EQ(registered(service).size(), 32);
    // The unreadable file is renamed to a name starting "push.json.corrupt-", and exactly one such
    // file exists.
    EXPECT_EQ(QDir(testsupport::dataRoot()).entryList({"push.json.corrupt-*"}).size(), 1);
    // The newly written store grants no read permission to group or others.
    EXPECT_EQ(QFile(path).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

TEST_F(PushServiceTest, DeliveryReachesTheRemoteNotificationCallbackUnchanged) {
    const QVariantMap payload{{"OrderId", 1042}, {"Action", "Feedback"}};
    // Delivery is checked straight after the call with no event-loop turn, so it reaches the
    // delegate synchronously.
    PushService::deliverRemoteNotification(application(), payload);
    ASSERT_EQ(recorder->payloads.size(), 1);
    EXPECT_EQ(recorder->payloads.first(), payload);
}
