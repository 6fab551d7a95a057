// Sign-in and sign-out controllers, the legacy preferences sent once, and what never reaches a log
// or an analytics event.
#include "UserFixture.h"

#include "booking/ORVTravellerNumber.h"
#include "core/ORVLocalization.h"
#include "core/ORVMigratePushSettingsToRemoteHelper.h"
#include "core/ORVSignInController.h"
#include "core/ORVSignOutController.h"
#include "core/ORVUserSettings.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace usertest;

namespace {

// Drives sign-in through ORVSignInController and sign-out through ORVSignOutController against the
// service that UserTest starts, then checks the delegate calls, alerts, stored keys and analytics
// hits that each produces. Before each test, SetUp sets English as the locale, creates a web
// analytics tracker and shows a window, so alerts have somewhere to appear and hits are recorded.
// The signIn helper blocks until the delegate reports that the progress HUD was hidden, then
// processes pending events so alerts and stored values are in place. Legacy settings are written
// as JSON under a per-user defaults key, which ORVMigratePushSettingsToRemoteHelper reads and
// removes.
kit::UserDefaults& defaults() {
    return kit::UserDefaults::standardUserDefaults();
}

// Records each delegate callback as a short label in call order, so a test can compare the whole
// sequence, e.g. show progress, hide progress, successful for a good password.
class RecordingSignInDelegate : public ORVSignInControllerDelegate {
public:
    void signInControllerSignInSuccessful() override { calls << "successful"; }
    void signInControllerSignInWrongCredentials() override { calls << "wrong credentials"; }
    void signInControllerShowProgressHud() override { calls << "show progress"; }
    void signInControllerHideProgressHud() override { calls << "hide progress"; }
    // Cleared by signIn before each attempt, so it holds only the labels of the latest attempt.
    QStringList calls;
};

class SignInAndOut : public UserTest {
protected:
    // Runs UserTest's setup first so the client points at the service; the English locale lets
    // alert titles and button texts be compared with literals, and the tracker must exist for
    // signInEvents to find any hits.
    void SetUp() override {
        UserTest::SetUp();
        ORVLocalization::sharedLocalization().setCurrentLocale("en");
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId("UA-1");
        window.makeKeyAndVisible();
    }

    /// Signs in through a controller and waits until the delegate heard the outcome.
    void signIn(const QString& email, const QString& password, const QString& loginToken = QString()) {
        // Cleared first so the wait below cannot be satisfied by a hide left over from an earlier
        // attempt.
        delegate->calls.clear();
        // A new controller for each attempt, reporting to the fixture's shared delegate.
        ORVSignInController controller(delegate);
        // An empty token selects the password path; any other token uses the login-token path, and
        // the password argument is not passed on.
        if (loginToken.isEmpty()) {
            controller.signInWithUsername(email, password, QString());
        } else {
            controller.signInWithUsernameLoginToken(email, loginToken, QString());
        }
        // Waits for the progress HUD to be hidden, which the tests below see after success, wrong
        // credentials and other failures alike.
        ASSERT_TRUE(testsupport::waitFor([this] { return delegate->calls.contains("hide progress"); }));
        // Lets queued events run so that alerts and stored values from the outcome exist before
        // the test asserts on them.
        testsupport::processEvents();
    }

    // Keeps only the recorded web analytics hits whose event category is the sign-in category
    // string, in the order they were recorded.
    QList<kit::AnalyticsHit> signInEvents() const {
        QList<kit::AnalyticsHit> events;
        for (const auto& hit : kit::WebAnalytics::sharedInstance().hits()) {
            if (hit.value(kit::AnalyticsFields::EventCategory) == "Logga in") {
                events << hit;
            }
        }
        return events;
    }

    /// Stores a preferences record of earlier versions under `username`.
    static void storeLegacySettings(const QString& username, const QJsonObject& archive) {
        // Stores the object as JSON bytes under OV-USR-SETTINGS- plus the username, the key the
        // migration helper reads; the $class member names the archived class.
        defaults().setData(QJsonDocument(archive).toJson(), "OV-USR-SETTINGS-" + username);
    }

    // Fails the test if no alert or no button at that index is visible, clicks the button, then
    // advances test time by 1 so the button's action runs.
    static void tap(int index) {
        const auto visible = kit::AlertView::visibleAlert();
        ASSERT_NE(visible, nullptr);
        ASSERT_NE(visible->buttonAtIndex(index), nullptr);
        QTest::mouseClick(visible->buttonAtIndex(index), Qt::LeftButton);
        testsupport::advance(1);
    }

    kit::Window window;
    std::shared_ptr<RecordingSignInDelegate> delegate = std::make_shared<RecordingSignInDelegate>();
};

} // namespace

// The mixed-case address is sent lower-cased in both the path and the u query value, while the
// last-known-email key keeps the text exactly as typed; a successful sign-in records no sign-in
// hit.
TEST_F(SignInAndOut, SignInAsksLowerCasedAndRemembersTheEmailAsTyped) {
    signIn("Eva.Lind@Brisvane.se", kEvaPassword);
    EXPECT_EQ(delegate->calls, (QStringList{"show progress", "hide progress", "successful"}));
    EXPECT_EQ(service.requests().last().path, "user/" + kEvaEmail);
    EXPECT_EQ(service.requests().last().query.value("u"), kEvaEmail);
    EXPECT_EQ(defaults().stringForKey(ORVUserManager::SignInLastKnownEmailKey), "Eva.Lind@Brisvane.se");
    EXPECT_EQ(manager().currentUser()->username(), kEvaEmail);
    EXPECT_TRUE(signInEvents().isEmpty());
}

// A 401 reaches the delegate as wrong credentials, with no alert, no current user and no
// remembered email, yet it still records one sign-in hit labelled with the status.
TEST_F(SignInAndOut, AWrongPasswordReachesOnlyTheDelegate) {
    signIn(kEvaEmail, "fel");
    EXPECT_EQ(delegate->calls, (QStringList{"show progress", "hide progress", "wrong credentials"}));
    EXPECT_TRUE(shownAlerts().isEmpty());
    EXPECT_EQ(manager().currentUser(), nullptr);
    EXPECT_FALSE(defaults().contains(ORVUserManager::SignInLastKnownEmailKey));
    ASSERT_EQ(signInEvents().size(), 1);
    EXPECT_EQ(signInEvents().first().value(kit::AnalyticsFields::EventLabel), "401");
}

// A 500 reply shows its message text in an alert and records a failure hit labelled 500; the
// delegate gets no outcome call after the hide.
TEST_F(SignInAndOut, AnyOtherFailureShowsTheConnectionAlert) {
    service.script("GET", "user/<name>", sim::Reply::message(500, "Oops"));
    signIn(kEvaEmail, kEvaPassword);
    EXPECT_EQ(delegate->calls, (QStringList{"show progress", "hide progress"}));
    EXPECT_EQ(shownAlerts(), QStringList{"Oops"});
    ASSERT_EQ(signInEvents().size(), 1);
    EXPECT_EQ(signInEvents().first().value(kit::AnalyticsFields::EventAction), "failure");
    EXPECT_EQ(signInEvents().first().value(kit::AnalyticsFields::EventLabel), "500");

    // Port 1 on the loopback address is not expected to accept connections, so there is no HTTP
    // status: the alert shows the localized no-connection text and the hit label is 0.
    OrvantaAPIClient::sharedClient().setBaseURL(QUrl("http://127.0.0.1:1/"));
    signIn(kEvaEmail, kEvaPassword);
    EXPECT_EQ(shownAlerts(),
              QStringList{ORVLocalization::sharedLocalization().getStringForKey("error_api_no_connection")});
    EXPECT_EQ(signInEvents().last().value(kit::AnalyticsFields::EventLabel), "0");
}

// The token is given to the service in both places before the attempt, and an anonymous account
// exists first, so the test can check that its password is not carried over to the social account.
TEST_F(SignInAndOut, ASocialSignInSendsTheTokenInPlaceOfThePassword) {
    service.users().account(kEvaEmail)->loginToken = "fb-token";
    service.envelope().addUser(kEvaEmail, kEvaPassword, "fb-token");
    registerAnonymous();
    signIn(kEvaEmail, "fb-token", "fb-token");
    EXPECT_EQ(delegate->calls.last(), "successful");
    // The last request is the user read that completes sign-in; it carries the token as lt and has
    // no pw parameter.
    const sim::Request read = service.requests().last();
    EXPECT_EQ(read.query.value("lt"), "fb-token");
    EXPECT_FALSE(read.query.contains("pw"));
    EXPECT_EQ(manager().currentUser()->loginToken(), "fb-token");
    EXPECT_TRUE(manager().currentUser()->password().isEmpty())
        << "the anonymous password is never stored with the social account";
}

// Cancel (index 0) runs the completion once and leaves the user signed in, with no notification
// posted.
TEST_F(SignInAndOut, SignOutAsksFirstAndCancelOnlyRunsTheCompletion) {
    registerAnonymous();
    signInEva();
    // Observes before any sign-out so that the single notification is captured.
    Posted signedInOrOut(ORVSignOutController::UserSignedInOrOutNotification);
    const auto controller = ORVSignOutController::signOutController();
    int firstCompletion = 0;
    int secondCompletion = 0;
    controller->showSignOutConfirmationCompletion([&] { ++firstCompletion; });
    // Dismissing with index 0 and no animation takes the cancel path without a click.
    kit::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(firstCompletion, 1);
    EXPECT_TRUE(manager().isLoggedIn());
    EXPECT_TRUE(signedInOrOut.notifications.isEmpty());

    // A second request shows the alert again; its tag, title and button titles are fixed by the
    // English locale set in SetUp.
    controller->showSignOutConfirmationCompletion([&] { ++firstCompletion; });
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), 79);
    EXPECT_EQ(alert->title(), "Sign out");
    EXPECT_EQ(alert->message(), "Do you want to sign out?");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Cancel");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Sign out");
    // Asking again while the alert is open replaces the pending completion, so tapping Sign out
    // runs only the second completion, once.
    controller->showSignOutConfirmationCompletion([&] { ++secondCompletion; });
    tap(1);
    EXPECT_EQ(firstCompletion, 1) << "replaced by the later one";
    EXPECT_EQ(secondCompletion, 1);
    // With an anonymous account registered, sign-out makes that account current and posts one
    // notification with no object.
    EXPECT_TRUE(manager().currentUserIsAnonymous());
    EXPECT_EQ(manager().currentUser()->username(), manager().anonymousUserName());
    EXPECT_EQ(signedInOrOut.notifications.size(), 1);
    EXPECT_FALSE(signedInOrOut.notifications.first().object.isValid());
}

// With no anonymous account stored, sign-out leaves no current user, and currentUserIsAnonymous
// still reports true for that empty state.
TEST_F(SignInAndOut, SigningOutWithoutAnAnonymousAccountLeavesNoCurrentUser) {
    signInEva();
    ORVSignOutController::signOutController()->signOut();
    EXPECT_EQ(manager().currentUser(), nullptr);
    EXPECT_TRUE(manager().currentUserIsAnonymous());
}

// A number kept on this phone for a signed-in passenger's next booking goes with the account at
// sign-out; the anonymous passenger's number, kept in its own record, stays as it was.
TEST_F(SignInAndOut, SigningOutForgetsTheTravellerNumberKeptForThePassenger) {
    // The anonymous passenger's number is kept in the anonymous record itself, whose bytes are
    // captured to show that sign-out leaves them unchanged.
    const auto anonymous = registerAnonymous();
    ORVTravellerNumber::keepAfterBooking(anonymous->username(), anonymous->fullName(), "+46701112233");
    ASSERT_EQ(manager().currentUser()->mobilePhoneNr(), "+46701112233");
    const QByteArray anonymousRecord = defaults().dataForKey(ORVUserManager::AnonymousUserKey);

    // The server number differs from the kept one, so the stored value can only come from
    // keepAfterBooking.
    service.users().account(kEvaEmail)->mobilePhoneNumber = "+4612";
    signInEva();
    ORVTravellerNumber::keepAfterBooking(kEvaEmail, "Eva Lind", "+46704445566");
    // For a signed-in passenger the number is kept under traveller-number- plus the email, the key
    // that sign-out must remove.
    const QString kept = "traveller-number-" + kEvaEmail;
    ASSERT_EQ(defaults().stringForKey(kept), "+46704445566");

    ORVSignOutController::signOutController()->signOut();
    EXPECT_FALSE(defaults().contains(kept));
    EXPECT_EQ(defaults().dataForKey(ORVUserManager::AnonymousUserKey), anonymousRecord);
    EXPECT_EQ(manager().currentUser()->mobilePhoneNr(), "+46701112233");
}

// The legacy flags are mapped to server field names, with the booleans sent as strings, in one PUT
// addressed by user id, followed by a GET that reloads the user; the record is then removed, so a
// second call sends nothing.
TEST_F(SignInAndOut, LegacyPreferencesAreSentOnceAndThenForgotten) {
    const auto eva = signInEva();
    storeLegacySettings(kEvaEmail, {{"$class", "OVUserSettings"},
                                    {"wantEcoFriendlyCab", true},
                                    {"wantStationWagon", false},
                                    {"wantSMSNotification", true},
                                    {"wantPush1", false},
                                    {"wantPush2", true}});
    service.clearRequests();
    ORVMigratePushSettingsToRemoteHelper::sendSettingsForCurrentUserToRemoteIfExists();
    ASSERT_TRUE(waitUntilIdle());
    // waitUntilIdle counts the reload that the PUT's callback starts, so both requests are in the
    // list here.
    EXPECT_EQ(sent(), (QStringList{"PUT user/" + QString::number(*eva->userId()), "GET user/" + kEvaEmail}));
    EXPECT_EQ(service.requests().first().jsonObject(), (QJsonObject{{"EnvironmentallyFriendlyCar", "true"},
                                                                    {"StationWagon", "false"},
                                                                    {"PushNotification1", "false"},
                                                                    {"PushNotification2", "true"},
                                                                    {"SMSNotification", "true"}}));
    EXPECT_FALSE(defaults().contains("OV-USR-SETTINGS-" + kEvaEmail));
    EXPECT_TRUE(manager().currentUser()->wantEcoFriendlyCab());

    service.clearRequests();
    ORVMigratePushSettingsToRemoteHelper::sendSettingsForCurrentUserToRemoteIfExists();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(service.requests().isEmpty());
}

// Sign-out runs the migration for the anonymous account, which is then current; the update names
// it in u, sends both push flags as true and SMSNotification as false although the record holds
// true, and removes only the anonymous record.
TEST_F(SignInAndOut, AfterSignOutTheAnonymousAccountsOlderRecordIsSentWhateverItsSmsFlag) {
    registerAnonymous();
    signInEva();
    storeLegacySettings(manager().anonymousUserName(),
                        {{"$class", "ORVUserSettings"}, {"wantSMSNotification", true}});
    storeLegacySettings(kEvaEmail, {{"$class", "ORVUserSettings"}});
    service.clearRequests();
    ORVSignOutController::signOutController()->signOut();
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_FALSE(service.requests().isEmpty());
    const sim::Request update = service.requests().first();
    EXPECT_EQ(update.query.value("u"), manager().anonymousUserName());
    EXPECT_EQ(update.jsonObject().value("PushNotification1"), "true");
    EXPECT_EQ(update.jsonObject().value("PushNotification2"), "true");
    EXPECT_EQ(update.jsonObject().value("SMSNotification"), "false");
    EXPECT_TRUE(defaults().contains("OV-USR-SETTINGS-" + kEvaEmail))
        << "the signed-out account's record stays";
    EXPECT_FALSE(defaults().contains("OV-USR-SETTINGS-" + manager().anonymousUserName()));
}

// settingsKeyForCurrentUser gives the anonymous name's key even when no user is current, yet with
// no current user the record is kept; once a user exists, a record that is not valid JSON is
// deleted without any request.
TEST_F(SignInAndOut, ARecordIsKeptWithoutAUserAndAnUnreadableOneIsDropped) {
    const QString key = ORVMigratePushSettingsToRemoteHelper::settingsKeyForCurrentUser();
    EXPECT_EQ(key, "OV-USR-SETTINGS-" + manager().anonymousUserName());
    storeLegacySettings(manager().anonymousUserName(), {{"$class", "ORVUserSettings"}});
    ORVMigratePushSettingsToRemoteHelper::sendSettingsForCurrentUserToRemoteIfExists();
    EXPECT_TRUE(defaults().contains(key)) << "nothing is sent without a current user";

    registerAnonymous();
    service.clearRequests();
    defaults().setData("garbage", key);
    ORVMigratePushSettingsToRemoteHelper::sendSettingsForCurrentUserToRemoteIfExists();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_FALSE(defaults().contains(key));
}

// Runs a failed sign-in, a wrong password, a success and a password change with every log capture
// turned on, then searches all captured text for the passwords, the anonymous password, the card's
// last four digits and the email.
TEST_F(SignInAndOut, NothingOfAUserReachesALogOrAnAnalyticsEvent) {
    // The handler must be a captureless lambda to convert to a function pointer, so it can only
    // reach a static list.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
    kit::UsageAnalytics::sharedInstance().log().setEnabled(true);
    kit::WebAnalytics::sharedInstance().log().setEnabled(true);

    registerAnonymous();
    service.script("GET", "user/<name>", sim::Reply::message(500, "Oops"));
    signIn(kEvaEmail, kEvaPassword);
    signIn(kEvaEmail, "fel-lösen");
    signIn(kEvaEmail, kEvaPassword);
    auto changed = manager().currentUser()->copy();
    changed->setPassword("nytt-lösen");
    Outcome update;
    manager().updateUser(manager().currentUser(), changed, std::nullopt, update.success(), update.failure());
    ASSERT_TRUE(update.waitUntilEnded());
    kit::Application::sharedApplication().becomeActive();
    ASSERT_TRUE(waitUntilIdle());
    kit::WebAnalytics::sharedInstance().dispatch();
    // Puts back the previous handler before any assertions, so later output is not captured.
    qInstallMessageHandler(previous);

    QStringList seen = logged;
    for (const auto& event : kit::UsageAnalytics::sharedInstance().events()) {
        seen << event.name << event.parameters.values();
    }
    for (const auto& hit : kit::WebAnalytics::sharedInstance().hits()) {
        seen << hit.values();
    }
    // Reads the analytics log files under the data root if they exist; a missing file adds
    // nothing.
    for (const char* file : {"analytics-usage.jsonl", "analytics-web.jsonl"}) {
        QFile log(QDir(testsupport::dataRoot()).filePath(file));
        if (log.open(QIODevice::ReadOnly)) {
            seen << QString::fromUtf8(log.readAll());
        }
    }
    const QString everything = seen.join('\n');
    // Prevents a pass in which nothing at all was captured.
    ASSERT_FALSE(everything.isEmpty());
    for (const QString& secret : {kEvaPassword, QString("fel-lösen"), QString("nytt-lösen"),
                                  manager().anonymousPassword(), QString("4242"), kEvaEmail}) {
        EXPECT_FALSE(everything.contains(secret)) << secret.toStdString();
    }
}
