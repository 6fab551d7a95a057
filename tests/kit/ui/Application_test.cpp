#include "TextPrinter.h"
#include "support/TestSupport.h"

#include "kit/foundation/Keychain.h"
#include "kit/foundation/KeychainJobs.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/net/HTTPRequestOperationManager.h"
#include "kit/net/PassengerChanges.h"
#include "kit/ui/Application.h"
#include "kit/ui/ApplicationDelegate.h"
#include "kit/ui/Window.h"
#include "sim/BookingService.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class RecordingApplicationDelegate : public kit::ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(kit::Application&, const QVariantMap& options) override {
        calls << "launched with " + options.keys().join(',');
        return true;
    }
    void applicationDidBecomeActive(kit::Application&) override { calls << "didBecomeActive"; }
    void applicationWillResignActive(kit::Application&) override { calls << "willResignActive"; }
    void applicationDidEnterBackground(kit::Application&) override { calls << "didEnterBackground"; }
    void applicationWillEnterForeground(kit::Application&) override { calls << "willEnterForeground"; }
    bool applicationOpenURL(kit::Application&, const QUrl& url, const QString&, const QVariant&) override {
        calls << "open " + url.toString();
        return url.host() == "confirm";
    }
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application&,
                                                                     const QByteArray& token) override {
        calls << "token " + QString::fromLatin1(token.toHex());
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(kit::Application&,
                                                                     const QString& error) override {
        calls << "failed " + error;
    }
    void applicationDidReceiveRemoteNotification(kit::Application&, const QVariantMap& payload) override {
        calls << "notification " + payload.value("OrderId").toString();
    }

    QStringList calls;
};

class ApplicationTest : public testing::Test {
protected:
    ApplicationTest() {
        application.setDelegate(delegate);
        for (const QString& name :
             {kit::Application::DidBecomeActiveNotification, kit::Application::WillResignActiveNotification,
              kit::Application::DidEnterBackgroundNotification,
              kit::Application::WillEnterForegroundNotification}) {
            kit::NotificationCenter::defaultCenter().addObserver(
                &observer, name, [this](const kit::Notification& n) { posted << n.name; });
        }
    }

    kit::Application& application = kit::Application::sharedApplication();
    std::shared_ptr<RecordingApplicationDelegate> delegate = std::make_shared<RecordingApplicationDelegate>();
    QObject observer;
    QStringList posted;
};

TEST_F(ApplicationTest, LifeCycleTransitionsTellTheDelegateThenPost) {
    EXPECT_TRUE(application.launch({{kit::Application::LaunchOptionsRemoteNotificationKey, QVariantMap()}}));
    application.becomeActive();
    application.becomeActive();
    application.enterBackground();
    application.becomeActive();
    application.resignActive();
    application.becomeActive();

    EXPECT_EQ(delegate->calls,
              QStringList({"launched with LaunchOptionsRemoteNotificationKey", "didBecomeActive",
                           "willResignActive", "didEnterBackground", "willEnterForeground", "didBecomeActive",
                           "willResignActive", "didBecomeActive"}));
    EXPECT_EQ(
        posted,
        QStringList(
            {kit::Application::DidBecomeActiveNotification, kit::Application::WillResignActiveNotification,
             kit::Application::DidEnterBackgroundNotification,
             kit::Application::WillEnterForegroundNotification, kit::Application::DidBecomeActiveNotification,
             kit::Application::WillResignActiveNotification, kit::Application::DidBecomeActiveNotification}));
    EXPECT_EQ(application.applicationState(), kit::Application::State::Active);
}

/// The shared keychain, over a file that could not be written when the passenger's password was
/// set and can be written now: the change is kept for the session, not yet in the file.
/// Returns the folder of that file, or nothing when the scene could not be set.
std::optional<QString> keychainWithAKeptChange(const QString& root, const QString& name) {
    // Nothing can be made under a file, whoever runs the test (root included).
    const QString blocker = QDir(root).filePath(QStringLiteral("blocker-") + name);
    if (!QFile(blocker).open(QIODevice::WriteOnly)) {
        return std::nullopt;
    }
    const QString folder = QDir(blocker).filePath("data");
    kit::Paths::setDataRoot(folder);
    kit::Keychain& keychain = kit::Keychain::sharedKeychain();
    kit::Paths::setDataRoot(root);
    if (keychain.setPassword("hemligt", "OV-ANON-PWD", "a@anon") != kit::KeychainStatus::WriteFailed ||
        !QFile::remove(blocker) || !QDir().mkpath(folder)) {
        return std::nullopt;
    }
    return folder;
}

bool keptChangeIsStoredIn(const QString& folder) {
    const auto stored =
        kit::Keychain(QDir(folder).filePath("keychain.json")).itemForService("OV-ANON-PWD", "a@anon");
    return stored && stored->password == "hemligt";
}

// A keychain file that could not be written when the passenger's password was set: the change
// kept for the session reaches the file once it can be written, before the application may end.
TEST(ApplicationKeychain, GoingToTheBackgroundOrQuittingStoresWhatTheKeychainKeptForTheSession) {
    const struct {
        const char* when;
        void (kit::Application::*moment)();
    } cases[] = {{"background", &kit::Application::enterBackground}, {"quit", &kit::Application::terminate}};
    const QString root = testsupport::dataRoot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // A new process over the same data root.
        kit::SharedRegistry::instance().reset();
        kit::Paths::setDataRoot(root);
        const std::optional<QString> folder = keychainWithAKeptChange(root, c.when);
        ASSERT_TRUE(folder);
        (kit::Application::sharedApplication().*c.moment)();
        EXPECT_TRUE(keptChangeIsStoredIn(*folder));
    }
}

/// Requests sent with the transport alone to the stand-in (which then asks no key of them), and
/// the names of those whose callbacks ran.
class ApplicationEnd : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(service.listen(), 0);
        service.envelope().setEnforced(false);
        manager = std::make_unique<kit::HTTPRequestOperationManager>(service.baseUrl());
    }

    /// Sends `method` to `path`; its callbacks, either of them, run `then` and note `path`.
    void send(const QString& method, const QString& path, bool carriesPassengerChange,
              const std::function<void()>& then = {}) {
        kit::URLRequest request = manager->requestSerializer().requestWithMethod(
            method, manager->URLStringForPath(path), QJsonObject{{"From", "Kungsgatan 1"}});
        request.setCarriesPassengerChange(carriesPassengerChange);
        const auto ended = [this, path, then] {
            calledBack << path;
            if (then) {
                then();
            }
        };
        manager->enqueueOperation(manager->HTTPRequestOperationWithRequest(
            request, [ended](kit::HTTPRequestOperation&, const QJsonValue&) { ended(); },
            [ended](kit::HTTPRequestOperation&, const kit::Error&) { ended(); }));
    }

    QStringList inFlight() const {
        QStringList paths;
        for (const auto& operation : manager->operations()) {
            paths << operation->request().url().path().mid(1);
        }
        return paths;
    }

    sim::BookingService service;
    std::unique_ptr<kit::HTTPRequestOperationManager> manager;
    QStringList calledBack;
};

// The passenger's changes under way reach the service before the application ends, and their
// callbacks run; any other request is neither waited for nor called back during the end (its
// answer would start things as the application goes: a price's failure registers an account).
// A change is waited for whole: what its callbacks send, marked or not (the read that stores its
// result on the phone), is part of it, waited for and called back in turn.
TEST_F(ApplicationEnd, WaitsOnlyForThePassengersChangesAndEndsTheOtherRequestsSilently) {
    struct Sent {
        QString method;
        QString path;
        bool change;
        int delayMilliseconds;
    };
    const struct {
        const char* what;
        QList<Sent> sent;
        /// Sent from the callback of the first request sent.
        QList<Sent> sentFromItsCallback;
        QStringList calledBackAtTheEnd;
        QStringList inFlightAfterIt;
    } cases[] = {
        {"a profile change", {{"PUT", "user/7", true, 0}}, {}, {"user/7"}, {}},
        {"an address search", {{"POST", "addresses", false, 0}}, {}, {}, {"addresses"}},
        // The booking's answer waits in the stand-in, so the price's arrives during the wait.
        {"a price answered while a booking is awaited",
         {{"POST", "tripcalculation", false, 0}, {"POST", "booking", true, 200}},
         {},
         {"booking"},
         {}},
        {"a change whose callback sends a marked and an unmarked request",
         {{"PUT", "user/7", true, 0}},
         {{"GET", "user/eva", false, 100}, {"POST", "feedback", true, 100}},
         {"feedback", "user/7", "user/eva"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calledBack.clear();
        for (const Sent& sent : c.sent + c.sentFromItsCallback) {
            service.script(sent.method, sent.path,
                           sim::Reply::json(QJsonObject{{"Id", 1}}).withDelay(sent.delayMilliseconds));
        }
        for (const Sent& sent : c.sent) {
            const bool first = &sent == &c.sent.front();
            send(sent.method, sent.path, sent.change, [this, first, followUps = c.sentFromItsCallback] {
                for (const Sent& followUp : followUps) {
                    if (first) {
                        send(followUp.method, followUp.path, followUp.change);
                    }
                }
            });
        }
        kit::Application::sharedApplication().terminate();
        QStringList calledBackInOrder = calledBack;
        calledBackInOrder.sort();
        EXPECT_EQ(calledBackInOrder, c.calledBackAtTheEnd);
        EXPECT_EQ(inFlight(), c.inFlightAfterIt);
        EXPECT_EQ(kit::PassengerChanges::inFlight(), 0);
        ASSERT_TRUE(testsupport::waitFor([this] { return manager->operations().isEmpty(); }));
    }
}

/// A system keychain that notes each write by its key (the account) and refuses those of the
/// accounts in `refused`; `whileWriting` runs once, on the event loop, before the next write
/// is answered.
class NotingKeychainJobs : public kit::KeychainJobs {
public:
    void read(const QString&, const QString&, Finished finished) override {
        answer(std::move(finished), {Outcome::NotFound, {}});
    }
    void write(const QString&, const QString& key, const QByteArray&, Finished finished) override {
        writes << key;
        if (whileWriting) {
            QTimer::singleShot(0, std::exchange(whileWriting, nullptr));
        }
        answer(std::move(finished), {refused.contains(key) ? Outcome::Failed : Outcome::Done, {}});
    }
    void remove(const QString&, const QString&, Finished finished) override {
        answer(std::move(finished), {Outcome::Done, {}});
    }

    QStringList refused;
    QStringList writes;
    std::function<void()> whileWriting;

private:
    static void answer(Finished finished, Result result) {
        // After `whileWriting`, which is queued first.
        QTimer::singleShot(1, [finished = std::move(finished), result] { finished(result); });
    }
};

/// The shared keychain over `jobs` as the system keychain, for the rest of the scope.
[[nodiscard]] auto sharedKeychainOver(std::shared_ptr<kit::KeychainJobs> jobs) {
    kit::Keychain::setSystemJobs(std::move(jobs));
    kit::Keychain::setBackend(kit::Keychain::Backend::System);
    return qScopeGuard([] {
        kit::Keychain::setBackend(kit::Keychain::Backend::File);
        kit::Keychain::setSystemJobs(nullptr);
    });
}

// Other requests end silently from the end's first step: one answered while the end is told,
// or while the keychain is offered its kept changes (the system keychain runs the event loop
// as it waits), calls nothing back either.
TEST_F(ApplicationEnd, EndsTheOtherRequestsSilentlyFromItsFirstStep) {
    auto jobs = std::make_shared<NotingKeychainJobs>();
    const auto restore = sharedKeychainOver(jobs);
    std::optional<bool> answeredMeanwhile;
    // Sends a price; what waits for its answer.
    const auto sendAPrice = [&] {
        calledBack.clear();
        answeredMeanwhile.reset();
        service.script("POST", "tripcalculation", sim::Reply::json(QJsonObject{{"Id", 1}}));
        send("POST", "tripcalculation", false);
        return [&] {
            answeredMeanwhile = testsupport::waitFor([this] { return manager->operations().isEmpty(); });
        };
    };
    {
        SCOPED_TRACE("while the end is told");
        QObject observer;
        const auto meanwhile = sendAPrice();
        kit::NotificationCenter::defaultCenter().addObserver(&observer,
                                                             kit::Application::WillTerminateNotification,
                                                             [&](const kit::Notification&) { meanwhile(); });
        kit::Application::sharedApplication().terminate();
        ASSERT_TRUE(answeredMeanwhile);
        EXPECT_TRUE(*answeredMeanwhile);
        EXPECT_TRUE(calledBack.isEmpty()) << calledBack.join(", ").toStdString();
    }
    {
        SCOPED_TRACE("while the keychain stores what it kept");
        jobs->refused = {"a@anon"};
        kit::Keychain::sharedKeychain().setPassword("hemligt", "OV-ANON-PWD", "a@anon");
        jobs->refused.clear();
        jobs->whileWriting = sendAPrice();
        kit::Application::sharedApplication().terminate();
        ASSERT_TRUE(answeredMeanwhile);
        EXPECT_TRUE(*answeredMeanwhile);
        EXPECT_TRUE(calledBack.isEmpty()) << calledBack.join(", ").toStdString();
    }
}

// The keychain is offered each change it kept once at the end: one it refused before the end is
// offered before the wait and not again after it (an unlock prompt shown twice, or twice the
// secret service's time-out); one it refused after the end began (during the wait, or while the
// keychain was offered what it kept before it) is offered after the wait.
class KeychainAtTheEnd : public ApplicationEnd, public testing::WithParamInterface<bool> {};

TEST_P(KeychainAtTheEnd, OffersTheKeychainEachKeptChangeOnce) {
    const bool answeredDuringTheWait = GetParam();
    auto jobs = std::make_shared<NotingKeychainJobs>();
    const auto restore = sharedKeychainOver(jobs);
    jobs->refused << "before"
                  << "during";
    kit::Keychain& keychain = kit::Keychain::sharedKeychain();
    keychain.setPassword("1", "OV-Password", "before");
    if (answeredDuringTheWait) {
        service.script("PUT", "user/7", sim::Reply::json(QJsonObject{}).withDelay(200));
    } else {
        service.script("PUT", "user/7", sim::Reply::json(QJsonObject{}));
        jobs->whileWriting = [this] { testsupport::waitFor([this] { return !calledBack.isEmpty(); }); };
    }
    send("PUT", "user/7", true, [&] { keychain.setPassword("2", "OV-Password", "during"); });
    kit::Application::sharedApplication().terminate();
    ASSERT_EQ(calledBack, QStringList{"user/7"});
    EXPECT_EQ(jobs->writes.count("before"), 2) << "as it was set, and before the wait";
    EXPECT_EQ(jobs->writes.count("during"), 2) << "as it was set, and after the wait";
}

INSTANTIATE_TEST_SUITE_P(ChangesRefused, KeychainAtTheEnd, testing::Bool(), [](const auto& info) {
    return info.param ? std::string("DuringTheWait") : std::string("WhileTheKeychainStoresBeforeTheWait");
});

// The keychain's kept changes are stored before the end waits for the passenger's changes: a
// second SIGINT or SIGTERM during the wait ends the process at once.
TEST_F(ApplicationEnd, StoresWhatTheKeychainKeptBeforeItWaits) {
    const std::optional<QString> folder = keychainWithAKeptChange(testsupport::dataRoot(), "wait");
    ASSERT_TRUE(folder);
    std::optional<bool> storedDuringTheWait;
    service.script("PUT", "user/7", sim::Reply::json(QJsonObject{}));
    send("PUT", "user/7", true, [&] { storedDuringTheWait = keptChangeIsStoredIn(*folder); });
    kit::Application::sharedApplication().terminate();
    ASSERT_TRUE(storedDuringTheWait) << "the change was answered during the wait";
    EXPECT_TRUE(*storedDuringTheWait);
}

TEST_F(ApplicationTest, LinksGoOutThroughTheOpenerAndComeInToTheDelegate) {
    QList<QUrl> opened;
    application.setURLOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    EXPECT_TRUE(application.openURL(QUrl("tel:+46700000000")));
    EXPECT_EQ(opened, QList<QUrl>({QUrl("tel:+46700000000")}));

    EXPECT_TRUE(application.receiveURL(QUrl("brisvane://confirm/1234")));
    EXPECT_FALSE(application.receiveURL(QUrl("brisvane://other")));
    EXPECT_EQ(delegate->calls, QStringList({"open brisvane://confirm/1234", "open brisvane://other"}));
}

TEST_F(ApplicationTest, RemoteNotificationCallbacksReachTheDelegate) {
    application.receiveDeviceToken(QByteArray::fromHex("beef"));
    application.failToRegisterForRemoteNotifications("no service");
    application.receiveRemoteNotification({{"OrderId", 42}});
    EXPECT_EQ(delegate->calls, QStringList({"token beef", "failed no service", "notification 42"}));
}

TEST_F(ApplicationTest, TheBadgeAndTheStatusBarReachTheWindows) {
    QList<int> badges;
    QObject::connect(&application, &kit::Application::applicationIconBadgeNumberChanged,
                     [&](int number) { badges << number; });
    application.setApplicationIconBadgeNumber(3);
    application.setApplicationIconBadgeNumber(0);
    EXPECT_EQ(badges, QList<int>({3, 0}));

    kit::Window window;
    window.makeKeyAndVisible();
    EXPECT_EQ(application.keyWindow(), &window);
    application.setStatusBarHidden(true);
    EXPECT_TRUE(window.isStatusBarHidden());
    application.setStatusBarStyle(kit::StatusBar::Style::LightContent);
    EXPECT_EQ(window.statusBar().style(), kit::StatusBar::Style::LightContent);
}

} // namespace
