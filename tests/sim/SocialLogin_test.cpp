// The stand-in's social sign-in: the token travels only in two headers, and nothing else is
// taken for it.
#include "SimClient.h"

#include "sim/BookingService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Fixture with an in-process BookingService on a free port and envelope enforcement off, so
// requests need no apiKey or password; client is optional because its base URL is known only after
// listen.
class SocialLoginRoutes : public testing::Test {
protected:
    void SetUp() override {
        service.envelope().setEnforced(false);
        ASSERT_NE(service.listen(0), 0);
        client.emplace(service.baseUrl());
    }

    sim::BookingService service;
    std::optional<simtest::HttpClient> client;
};

} // namespace

TEST_F(SocialLoginRoutes, ABodyAMissingHeaderOrAnotherProvidersTokenIsRefused) {
    using Headers = QMap<QByteArray, QByteArray>;
    const Headers facebook{{"AccessToken", "facebook-known-passenger"}, {"ConnectionType", "Facebook"}};
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        QByteArray body;
        Headers headers;
        int status;
    };
    // Only the two header forms with a token whose prefix matches ConnectionType succeed; a body,
    // a missing header or a token of the other provider gives 400.
    const Case cases[] = {
        {"signed in", "POST", "sociallogin", {}, facebook, 200},
        {"profile", "GET", "socialconnect", {}, facebook, 200},
        {"a body", "POST", "sociallogin", R"({"AccessToken":"facebook-known-passenger"})", facebook, 400},
        {"a body to bind", "POST", "socialconnect", "{}", facebook, 400},
        {"no connection type", "POST", "sociallogin", {}, {{"AccessToken", "facebook-known-passenger"}}, 400},
        {"no token", "GET", "socialconnect", {}, {{"ConnectionType", "Facebook"}}, 400},
        {"the other provider's token",
         "POST",
         "sociallogin",
         {},
         {{"AccessToken", "google-known-passenger"}, {"ConnectionType", "Facebook"}},
         400},
        {"the other provider's token for the profile",
         "GET",
         "socialconnect",
         {},
         {{"AccessToken", "facebook-new-passenger"}, {"ConnectionType", "Google"}},
         400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headers headers = c.headers;
        // Content-Type is added only when there is a body, so the body cases differ from the
        // successful ones by the body alone.
        if (!c.body.isEmpty()) {
            headers.insert("Content-Type", "application/json");
        }
        const simtest::Response answer = client->exchange(c.method, c.path, c.body, headers);
        EXPECT_EQ(answer.status, c.status);
        const QJsonObject reply = QJsonDocument::fromJson(answer.body).object();
        // A refusal must explain itself in Message and must not hand out a LoginToken.
        if (c.status == 400) {
            EXPECT_FALSE(reply.value("Message").toString().isEmpty());
            EXPECT_FALSE(reply.contains("LoginToken"));
        }
    }
}

TEST_F(SocialLoginRoutes, ABoundIdentityFollowsItsAccountToANewEMail) {
    const QString known = QStringLiteral("astrid.lind@brisvane.invalid");
    const QString renamed = QStringLiteral("astrid@example.se");
    const sim::UserAccount* account = service.users().account(known);
    ASSERT_NE(account, nullptr);
    // PUT user/<id> signed with u set to the old e-mail moves the account to the new one; with
    // enforcement off no password is sent.
    const simtest::Response changed = client->exchange(
        "PUT", QStringLiteral("user/%1?u=%2").arg(account->id).arg(known),
        QJsonDocument(QJsonObject{{"Email", renamed}}).toJson(), {{"Content-Type", "application/json"}});
    ASSERT_EQ(changed.status, 200);

    // Each provider's known token must then sign in and report the new e-mail as Username, so the
    // binding did not stay with the former address.
    for (const char* provider : {"Facebook", "Google"}) {
        SCOPED_TRACE(provider);
        // For example Facebook gives facebook-known-passenger.
        const QByteArray token = QByteArray(provider).toLower() + "-known-passenger";
        const simtest::Response signedIn = client->exchange(
            "POST", "sociallogin", {}, {{"AccessToken", token}, {"ConnectionType", provider}});
        // The warning header is printed to explain a failure.
        EXPECT_EQ(signedIn.status, 200) << signedIn.headers.value("warning").toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(signedIn.body).object().value("Username").toString().toStdString(),
                  renamed.toStdString());
    }
}
