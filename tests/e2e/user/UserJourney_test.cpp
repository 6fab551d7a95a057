// A passenger's account from a fresh install to signing out, against the stand-in.
#include "core/ORVArchiveClasses.h"
#include "core/ORVLocalization.h"
#include "core/ORVSignInController.h"
#include "core/ORVSignOutController.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps only the sign-in outcome as text, "signed in" or "wrong credentials"; it stays empty until
// one arrives, which the test polls on. The progress HUD callbacks do nothing.
class SignInDelegate : public ORVSignInControllerDelegate {
public:
    void signInControllerSignInSuccessful() override { outcome = "signed in"; }
    void signInControllerSignInWrongCredentials() override { outcome = "wrong credentials"; }
    void signInControllerShowProgressHud() override {}
    void signInControllerHideProgressHud() override {}
    QString outcome;
};

class UserJourney : public testing::Test {
protected:
    void SetUp() override {
        ORVArchiveClasses::registerArchiveClasses();
        // The Swedish locale fixes the sign-out alert's button title checked in the test.
        ORVLocalization::sharedLocalization().setCurrentLocale("sv");
        // A listen() result of 0 counts as failure to start and ends setup before the client is
        // pointed at the service.
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        window.makeKeyAndVisible();
        // The observer keeps only the user-updated and signed-in-or-out names, in the order they
        // are posted, so the test can count and compare them.
        kit::NotificationCenter::defaultCenter().addObserver(
            &observer, QString(), [this](const kit::Notification& notification) {
                if (notification.name == ORVUserManager::UserWasUpdatedNotification ||
                    notification.name == ORVSignOutController::UserSignedInOrOutNotification) {
                    posted << notification.name;
                }
            });
        // Replaces the card page check with a counter, so the test sees how many activations reach
        // it.
        ORVUserManager::sharedManager().setCardPageCheck([this] { ++cardPageChecks; });
    }

    /// The requests the stand-in received since the last call, as "METHOD path"; the downloads of
    /// the configuration and the texts that every activation makes are left out.
    QStringList newRequests() {
        QStringList lines;
        // Starts at seen, the number of requests already returned, so each call yields only newer
        // ones; calling twice with no traffic between gives an empty list.
        for (qsizetype index = seen; index < service.requests().size(); ++index) {
            const sim::Request& request = service.requests()[index];
            if (request.path != u"clientconfig" && request.path != u"strings") {
                lines << request.method + ' ' + request.path;
            }
        }
        seen = service.requests().size();
        return lines;
    }

    void becomeActive() {
        // Resigning first makes each call a fresh activation even while already active; the
        // assertion then waits for the client's operations to drain.
        application.resignActive();
        application.becomeActive();
        ASSERT_TRUE(idle());
    }

    static bool idle() {
        // Reports whether the shared client's operation list emptied while waitFor polled.
        return testsupport::waitFor([] { return OrvantaAPIClient::sharedClient().operations().isEmpty(); });
    }

    sim::BookingService service;
    kit::Window window;
    kit::Application& application = kit::Application::sharedApplication();
    QObject observer;
    QStringList posted;
    // A fresh fixture is built for each test, so these counters start at 0 every time.
    int cardPageChecks = 0;
    qsizetype seen = 0;
};

} // namespace

TEST_F(UserJourney, FromAFreshInstallToSigningOut) {
    ORVUserManager& users = ORVUserManager::sharedManager();
    // Read before the first activation, to check request paths now and the current user after
    // sign-out.
    const QString anonymousName = users.anonymousUserName();

    // A fresh install becomes active and registers its anonymous account.
    becomeActive();
    // A fresh install's first activation creates the account with POST and then reads it, posts
    // one user-updated notification and runs the card check once.
    EXPECT_EQ(newRequests(), (QStringList{"POST user", "GET user/" + anonymousName}));
    ASSERT_NE(users.currentUser(), nullptr);
    EXPECT_TRUE(users.currentUser()->isAnonymous());
    EXPECT_EQ(posted, QStringList{"ORVUserWasUpdatedNotification"});
    EXPECT_EQ(cardPageChecks, 1);

    // The next activation reads the account again and stores nothing while it is unchanged ...
    becomeActive();
    EXPECT_EQ(newRequests(), QStringList{"GET user/" + anonymousName});
    // posted stays at 1: a read with no change stores nothing.
    EXPECT_EQ(posted.size(), 1);

    // ... and stores it when the service changed it.
    sim::UserAccount* anonymous = service.users().account(anonymousName);
    ASSERT_NE(anonymous, nullptr);
    // Changing the account in the service makes the next read differ, so it is stored and posted
    // grows to 2. The card check count rises from 1 to 3 over the two later activations, once per
    // activation.
    anonymous->canPayInCar = false;
    anonymous->paymentList = QJsonArray{QJsonObject{{"Id", 5}, {"Type", "invoice"}, {"Label", "Kommunen"}}};
    becomeActive();
    EXPECT_EQ(newRequests(), QStringList{"GET user/" + anonymousName});
    EXPECT_EQ(posted.size(), 2);
    EXPECT_TRUE(users.currentUser()->paymentTypes()->first()->isInvoice());
    EXPECT_EQ(cardPageChecks, 3);

    // A registered passenger signs in.
    sim::UserAccount eva;
    eva.email = "eva.lind@brisvane.se";
    eva.password = "sommar2024";
    eva.firstName = "Eva";
    eva.lastName = "Lind";
    service.users().addAccount(eva);
    auto delegate = std::make_shared<SignInDelegate>();
    ORVSignInController signIn(delegate);
    // The username is mixed case, yet the service logs a lower-case path, so it is lower-cased
    // before the request is sent.
    signIn.signInWithUsername("Eva.Lind@brisvane.se", "sommar2024", QString());
    ASSERT_TRUE(testsupport::waitFor([&] { return !delegate->outcome.isEmpty(); }));
    EXPECT_EQ(delegate->outcome, "signed in");
    EXPECT_EQ(newRequests(), QStringList{"GET user/eva.lind@brisvane.se"});
    EXPECT_TRUE(users.isLoggedIn());
    EXPECT_EQ(users.currentUser()->name(), "Eva Lind");

    // Requests are now signed as her.
    becomeActive();
    EXPECT_EQ(newRequests(), QStringList{"GET user/eva.lind@brisvane.se"});
    // The newest request carries the signed-in username in its "u" query value.
    EXPECT_EQ(service.requests().last().query.value("u"), "eva.lind@brisvane.se");

    // She signs out, and the anonymous account is current again.
    const auto signOut = ORVSignOutController::signOutController();
    bool closed = false;
    // The completion sets closed once the confirmation alert is done; button index 1 is the
    // sign-out button under the Swedish locale.
    signOut->showSignOutConfirmationCompletion([&] { closed = true; });
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Logga ut");
    QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
    testsupport::advance(1);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(closed);
    // After sign-out the last notification is the signed-in-or-out one, the manager is logged out,
    // and the current user is again the anonymous name read at the start.
    EXPECT_EQ(posted.last(), "userSignedInOrOut");
    EXPECT_FALSE(users.isLoggedIn());
    EXPECT_EQ(users.currentUser()->username(), anonymousName);
    EXPECT_TRUE(newRequests().isEmpty()) << "signing out asks nothing of the service";
}
