/*
 * Tests how ORVErrorMessageHelper turns an HTTP response and an optional error into an alert
 * title, message and show-alert flag, and when it posts ShouldDisplayLoginButtonNotification.
 * reply builds a JSON response with an optional Warning header, and serverFailure puts a reply
 * body into the error's user info under ServerResponseKey. text reads expected strings through the
 * shared localization, so the expectations follow whatever English texts are loaded. The table
 * test creates a fresh LoginButtonRequests per case so only that case's notifications are counted.
 */
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVHTTPRequestOperationManager.h"
#include "core/ORVLocalization.h"
#include "kit/foundation/NotificationCenter.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// A null warning adds no Warning header at all; an empty one would add an empty header.
kit::HTTPURLResponse reply(int status, const QString& warning = {}) {
    kit::HTTPHeaderFields fields{{"Content-Type", "application/json"}};
    if (!warning.isNull()) {
        fields.append({"Warning", warning});
    }
    return kit::HTTPURLResponse(QUrl("http://127.0.0.1/booking"), status, fields);
}

// The domain and code pair treated as a network failure; the second test shows a different pair is
// not one.
const kit::Error kNetworkFailure{
    ORVHTTPRequestOperationManager::NetworkErrorDomain, ORVHTTPRequestOperationManager::NetworkErrorCode, {}};

/// A failure whose reply body was `body`.
kit::Error serverFailure(const QJsonObject& body) {
    return kit::Error{
        "HTTPRequestOperation", -1011, {{ORVHTTPRequestOperationManager::ServerResponseKey, body}}};
}

QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

/// Counts "should_display_login_button" while it lives.
class LoginButtonRequests : public QObject {
public:
    // Observes with this as the observer and counts for as long as the object lives, which is one
    // loop iteration in the table test.
    LoginButtonRequests() {
        kit::NotificationCenter::defaultCenter().addObserver(
            this, ORVErrorMessageHelper::ShouldDisplayLoginButtonNotification,
            [this](const kit::Notification& n) {
                ++count;
                // Keeps the helper carried as the notification object so its message can be
                // compared with the one returned to the caller.
                last = n.object.value<ORVErrorMessageHelper>();
            });
    }
    int count = 0;
    ORVErrorMessageHelper last;
};

} // namespace

TEST(ORVErrorMessageHelper, TheSevenRulesInOrder) {
    // English, so text() and the helper read the same table.
    ORVLocalization::sharedLocalization().setLanguageToLocale("en");
    struct Case {
        const char* name;
        kit::HTTPURLResponse response;
        std::optional<kit::Error> error;
        QString title;
        QString message;
        bool shouldShowAlert;
        int loginButtonRequests;
    };
    // A null QString: with it a case demands a null title, while the unknown-warning case passes
    // "" and demands an empty, non-null one.
    const QString noTitle;
    // Rules as the cases show them: a network failure beats any warning; a text Message in the
    // body comes next; 401 with invalidusername or invalidcredentials hides the alert and posts
    // one login request; known warnings use their own texts; nocar, noquota and timerestriction
    // build a no-cars message; a bare 503 is a connection problem; everything else gets the
    // generic message. Warnings match case-insensitively. For example, 22:00 at +03:00 is 19:00
    // UTC and is shown as 21:00.
    const Case cases[] = {
        {"network failure, even with a warning", reply(0, "invalidcredentials"), kNetworkFailure,
         text("connection_problem_header"), text("error_api_no_connection"), true, 0},
        {"the service's message beats key texts", reply(401, "invalidcredentials"),
         serverFailure({{"Message", "<b>Kontot är spärrat</b>"}}), noTitle, "<b>Kontot är spärrat</b>", true,
         0},
        {"a message that is not a text is no message", reply(500), serverFailure({{"Message", 42}}), noTitle,
         text("error_other_message"), true, 0},
        {"invalid user name: no alert, sign-in offered", reply(401, "InvalidUsername"), std::nullopt,
         text("error_invalidusername_title"), text("error_invalidusername_message"), false, 1},
        {"invalid credentials", reply(401, "invalidcredentials"), serverFailure({}),
         text("error_invalidcredentials_title"), text("error_invalidcredentials_message"), false, 1},
        {"the same warning without 401 is an ordinary warning", reply(403, "invalidcredentials"),
         std::nullopt, text("error_invalidcredentials_title"), text("error_invalidcredentials_message"), true,
         0},
        {"a 401 without warning", reply(401), std::nullopt, noTitle, text("error_other_message"), true, 0},
        {"a known warning", reply(429, "quotaexceeded"), std::nullopt, text("error_quotaexceeded_title"),
         text("error_quotaexceeded_message"), true, 0},
        {"an unknown warning", reply(400, "somethingnew"), std::nullopt, "", text("error_other_message"),
         true, 0},
        {"nocar with a next pickup time", reply(400, "NoCar"),
         serverFailure({{"NextPickupTime", "2024-05-01T14:30:00+02:00"}}), noTitle,
         text("no_available_cars") + " " + text("next_available_travel_time_is") + "2024-05-01 14:30", true,
         0},
        {"nocar without one", reply(400, "nocar"), serverFailure({}), noTitle, text("error_other_message"),
         true, 0},
        {"nocar with an unreadable one", reply(400, "nocar"), serverFailure({{"NextPickupTime", "soon"}}),
         noTitle, text("error_other_message"), true, 0},
        {"noquota without a time", reply(400, "noquota"), std::nullopt, noTitle,
         text("no_available_cars") + " " + text("change_time_and_try_again"), true, 0},
        // An offset not the city's fixes the moment; the time shown is the city's clock then.
        {"timerestriction with a time", reply(400, "timerestriction"),
         serverFailure({{"NextPickupTime", "2024-05-01T22:00:00+03:00"}}), noTitle,
         text("no_available_cars") + " " + text("next_available_travel_time_is") + "2024-05-01 21:00", true,
         0},
        {"503 without warning or body", reply(503), std::nullopt, text("connection_problem_header"),
         text("error_api_no_connection"), true, 0},
        {"500 without warning", reply(500), serverFailure({{"Error", "boom"}}), noTitle,
         text("error_other_message"), true, 0},
        {"no reply and no error", kit::HTTPURLResponse(), std::nullopt, noTitle, text("error_other_message"),
         true, 0},
    };
    for (const Case& c : cases) {
        LoginButtonRequests loginButton;
        const ORVErrorMessageHelper helper =
            ORVErrorMessageHelper::errorMessageHelperForResponse(c.response, c.error);
        EXPECT_EQ(helper.title(), c.title) << c.name;
        // EXPECT_EQ treats a null and an empty QString as equal, so nullness is checked on its own
        // line.
        EXPECT_EQ(helper.title().isNull(), c.title.isNull()) << c.name;
        EXPECT_EQ(helper.message(), c.message) << c.name;
        EXPECT_EQ(helper.shouldShowAlert(), c.shouldShowAlert) << c.name;
        EXPECT_EQ(loginButton.count, c.loginButtonRequests) << c.name;
        // When a login request was posted, the helper it carried must have the message the caller
        // got.
        if (loginButton.count > 0) {
            EXPECT_EQ(loginButton.last.message(), helper.message()) << c.name;
        }
    }
}

TEST(ORVErrorMessageHelper, WarningKeyAndNetworkFlag) {
    const ORVErrorMessageHelper network(reply(0, "NoCar"), kNetworkFailure);
    // The Warning header's value is lowercased into the key.
    EXPECT_EQ(network.warningKey(), "nocar");
    EXPECT_TRUE(network.errorIsNetworkRelated());
    // No Warning header gives a null key, not an empty one.
    EXPECT_TRUE(ORVErrorMessageHelper(reply(500), std::nullopt).warningKey().isNull());
    EXPECT_FALSE(ORVErrorMessageHelper::errorIsNetworkRelated(kit::Error{"ORVNetworkError", 665, {}}));
    EXPECT_FALSE(ORVErrorMessageHelper::errorIsNetworkRelated(std::nullopt));
    // An empty warning key yields a null string.
    EXPECT_TRUE(ORVErrorMessageHelper::getStringWithKey("", "title").isNull());
}
