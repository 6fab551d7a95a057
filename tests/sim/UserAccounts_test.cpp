/*
 * Tests account creation, reading and updating against a simulated booking service over HTTP, and
 * checks the records of two demo accounts. The fixture starts the service on a free port, points a
 * client at its base URL and adds one account whose id it keeps. The table-driven test sends its
 * cases in order, and later cases rely on earlier ones: the first case creates the second user
 * that the "another" cases sign in as, and the update changes the owner's e-mail and password,
 * which the last reads depend on. The demo tests read records built locally, without the service.
 */
#include "SimClient.h"

#include "sim/BookingService.h"
#include "sim/DemoAccounts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <optional>

namespace {

class UserAccounts : public testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the service pick any free port, so a zero result means listening failed; a
        // fatal failure in SetUp keeps the test body from running.
        ASSERT_NE(service.listen(0), 0);
        // The client is held in an optional because it can only be built once the service's base
        // URL is known.
        client.emplace(service.baseUrl());
        sim::UserAccount eva;
        eva.email = "eva@brisvane.se";
        eva.password = "pw";
        // The "same number" case reuses this number to provoke a duplicate-phone conflict.
        eva.mobilePhoneNumber = "+46701234567";
        // The id builds the numeric "user/<id>" paths for updates and is compared with the record
        // read back at the end.
        evaId = service.users().addAccount(eva).id;
    }

    /// Sends a request signed as `user` (none when empty) with `password`.
    simtest::Response send(const QByteArray& method, const QString& path, const QJsonObject& body = {},
                           const QString& user = {}, const QString& password = {}) {
        // Every request carries the API key and device OS, so only the credentials vary between
        // cases.
        QUrlQuery query;
        query.addQueryItem("apiKey", "brisvane-production-key");
        // Credentials are added only for a signed request, so an unsigned case sends neither "u"
        // nor "pw".
        if (!user.isEmpty()) {
            query.addQueryItem("u", QUrl::toPercentEncoding(user));
            query.addQueryItem("pw", QUrl::toPercentEncoding(password));
        }
        query.addQueryItem("deviceos", "ios");
        // An empty body is sent as no payload at all rather than as "{}", while the JSON content
        // type is always set.
        return client->exchange(method, path + "?" + query.query(QUrl::FullyEncoded),
                                body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(),
                                {{"Content-Type", "application/json"}});
    }

    sim::BookingService service;
    std::optional<simtest::HttpClient> client;
    qint64 evaId = 0;
};

} // namespace

// Each case names the request, the credentials (empty for unsigned), the expected status and the
// expected "warning" header value, where empty means no warning text.
TEST_F(UserAccounts, CreateReadAndUpdateAsTheOwner) {
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        QJsonObject body;
        QString user, password;
        int status;
        QByteArray warning;
    };
    // Updates address the owner by numeric id, while reads address accounts by e-mail.
    const QString evaPath = "user/" + QString::number(evaId);
    const Case cases[] = {
        {"new account", "POST", "user", {{"Email", "olle@brisvane.se"}, {"Password", "x"}}, {}, {}, 200, {}},
        {"same e-mail in capitals",
         "POST",
         "user",
         {{"Email", "EVA@brisvane.se"}, {"Password", "x"}},
         {},
         {},
         409,
         "duplicate-email"},
        {"same number",
         "POST",
         "user",
         {{"Email", "nils@brisvane.se"}, {"Password", "x"}, {"MobilePhoneNumber", "+46701234567"}},
         {},
         {},
         409,
         "duplicate-phone"},
        {"placeholder numbers may repeat",
         "POST",
         "user",
         {{"Email", "a@anonymous.orvanta.invalid"},
          {"Password", "x"},
          {"MobilePhoneNumber", "+4699700000000"}},
         {},
         {},
         200,
         {}},
        {"again",
         "POST",
         "user",
         {{"Email", "b@anonymous.orvanta.invalid"},
          {"Password", "x"},
          {"MobilePhoneNumber", "+4699700000000"}},
         {},
         {},
         200,
         {}},
        {"no password", "POST", "user", {{"Email", "p@brisvane.se"}}, {}, {}, 400, {}},
        {"not an e-mail", "POST", "user", {{"Email", "p"}, {"Password", "x"}}, {}, {}, 400, {}},
        {"read unsigned", "GET", "user/eva@brisvane.se", {}, {}, {}, 401, "invalidcredentials"},
        {"read as another", "GET", "user/eva@brisvane.se", {}, "olle@brisvane.se", "x", 403, {}},
        {"read own", "GET", "user/eva@brisvane.se", {}, "eva@brisvane.se", "pw", 200, {}},
        {"update as another", "PUT", evaPath, {{"FirstName", "Eva"}}, "olle@brisvane.se", "x", 403, {}},
        {"update unknown", "PUT", "user/1", {{"FirstName", "Eva"}}, "eva@brisvane.se", "pw", 404, {}},
        {"update to a taken e-mail",
         "PUT",
         evaPath,
         {{"Email", "olle@brisvane.se"}},
         "eva@brisvane.se",
         "pw",
         409,
         "duplicate-email"},
        {"preference of the wrong kind",
         "PUT",
         evaPath,
         {{"SMSNotification", "yes"}},
         "eva@brisvane.se",
         "pw",
         400,
         {}},
        {"update",
         "PUT",
         evaPath,
         {{"Email", "eva@lind.se"},
          {"Password", "nytt"},
          {"SMSNotification", "true"},
          {"AddressList", QJsonArray{}}},
         "eva@brisvane.se",
         "pw",
         200,
         {}},
        {"old credentials are gone",
         "GET",
         "user/eva@lind.se",
         {},
         "eva@brisvane.se",
         "pw",
         401,
         "invalidusername"},
        {"new credentials", "GET", "user/eva@lind.se", {}, "eva@lind.se", "nytt", 200, {}},
    };
    // Every case runs even after a failure, because EXPECT does not stop the loop, so one broken
    // case can cascade into the ones that depend on it.
    for (const Case& c : cases) {
        const simtest::Response response = send(c.method, c.path, c.body, c.user, c.password);
        // The response body is printed with the case name so a wrong status shows the service's
        // explanation.
        EXPECT_EQ(response.status, c.status) << c.name << ": " << response.body.constData();
        EXPECT_EQ(response.headers.value("warning"), c.warning) << c.name;
    }
    // Reads the record with the credentials set by the update.
    const QJsonObject record =
        QJsonDocument::fromJson(send("GET", "user/eva@lind.se", {}, "eva@lind.se", "nytt").body).object();
    // An unchanged id shows the update changed the existing account and did not create a new one.
    EXPECT_EQ(record.value("Id").toInteger(), evaId);
    // The update sent SMSNotification as the string "true", while "yes" was rejected with 400, so
    // the service turns the accepted string into a JSON boolean.
    EXPECT_EQ(record.value("SMSNotification"), true);
    // CanPayInCar was not part of any request, so its value comes from the service itself.
    EXPECT_EQ(record.value("CanPayInCar"), true);
}

// The company traveller has a required, unlocked custom field and a locked one, an invoice method
// without a notice, a card method with an error-level notice and a default payment id of 7101.
TEST(DemoAccounts, TheCompanyTravellerHasFieldsAnInvoiceAndAnExpiredCard) {
    const QJsonObject record = sim::DemoAccounts::companyTraveller().record();
    const QJsonArray fields = record["CustomFields"].toArray();
    // ASSERT stops the test here so the indexed reads below never run on a shorter array.
    ASSERT_EQ(fields.size(), 2);
    EXPECT_TRUE(fields[0]["Required"].toBool());
    EXPECT_FALSE(fields[0]["Locked"].toBool());
    EXPECT_TRUE(fields[1]["Locked"].toBool());
    const QJsonArray methods = record["PaymentList"].toArray();
    ASSERT_EQ(methods.size(), 2);
    EXPECT_EQ(methods[0]["Type"].toString(), "invoice");
    EXPECT_FALSE(methods[0].toObject().contains("Notification"));
    EXPECT_EQ(methods[1]["Notification"]["Level"].toString(), "error");
    EXPECT_EQ(record["DefaultPaymentId"].toInteger(), 7101);
}

// The every-method holder lists five methods, with a warning notice (12 days left) on the first,
// an error notice on the second, and a PayPal method without a notice.
TEST(DemoAccounts, TheEveryMethodHolderHasEachKindOfMethodWithBothNotices) {
    const QJsonObject record = sim::DemoAccounts::everyMethodHolder().record();
    const QJsonArray methods = record["PaymentList"].toArray();
    ASSERT_EQ(methods.size(), 5);
    // Collecting the types lets one comparison check both the kinds and their order.
    QStringList types;
    for (const QJsonValue& method : methods) {
        types << method["Type"].toString();
    }
    EXPECT_EQ(types, QStringList({"external", "external", "external", "invoice", "travelaccount"}));
    EXPECT_EQ(methods[0]["Notification"]["Level"].toString(), "warning");
    EXPECT_EQ(methods[0]["Notification"]["DaysLeft"].toInt(), 12);
    EXPECT_EQ(methods[1]["Notification"]["Level"].toString(), "error");
    EXPECT_EQ(methods[2]["Brand"].toString(), "PayPal");
    EXPECT_FALSE(methods[2].toObject().contains("Notification"));
    EXPECT_EQ(record["CanPayInCar"], true);
    EXPECT_EQ(record["DefaultPaymentId"].toInteger(), 7205);
}
