// An anonymous account registered under a new e-mail stays the same account: the orders it
// placed before are the registered passenger's.
#include "SimClient.h"

#include "sim/BookingService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const QString kAnonymous = QStringLiteral("3f0c@anonymous.orvanta.invalid");
const QString kAnonymousPassword = QStringLiteral("3F0C-PASSWORD");
const QString kRegistered = QStringLiteral("karin.ek@example.se");

// listen(0) picks a free port and returns it, or 0 on failure. The client is made only afterwards,
// because its base URL depends on that port, and that is why it is held in an optional.
class ConvertedAccount : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(service.listen(0), 0);
        client.emplace(service.baseUrl());
    }

    // Credentials are added to the query only when a user is given, so an empty user sends an
    // unauthenticated request. An empty body is sent as no body at all, not as "{}".
    simtest::Response send(const QByteArray& method, const QString& path, const QJsonObject& body,
                           const QString& user, const QString& password) {
        QUrlQuery query;
        query.addQueryItem("apiKey", "brisvane-production-key");
        if (!user.isEmpty()) {
            query.addQueryItem("u", QUrl::toPercentEncoding(user));
            query.addQueryItem("pw", QUrl::toPercentEncoding(password));
        }
        query.addQueryItem("deviceos", "ios");
        return client->exchange(method, path + "?" + query.query(QUrl::FullyEncoded),
                                body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(),
                                {{"Content-Type", "application/json"}});
    }

    // A body that is not a JSON object reads as an empty object. Its fields then read as 0, so the
    // ASSERT_GT checks below fail instead of the test crashing.
    static QJsonObject objectOf(const simtest::Response& response) {
        return QJsonDocument::fromJson(response.body).object();
    }

    sim::BookingService service;
    std::optional<simtest::HttpClient> client;
};

} // namespace

TEST_F(ConvertedAccount, KeepsTheOrdersPlacedBeforeTheNewEmail) {
    // The anonymous account is created without credentials in the query, and the booking after it
    // authenticates with the anonymous pair.
    const QJsonObject created = objectOf(send("POST", "user",
                                              {{"Email", kAnonymous},
                                               {"Password", kAnonymousPassword},
                                               {"FirstName", "iPhone"},
                                               {"LastName", "bokning"},
                                               {"MobilePhoneNumber", "+4699800000000"}},
                                              {}, {}));
    const qint64 accountId = created.value("Id").toInteger();
    ASSERT_GT(accountId, 0);
    const QJsonObject street{{"Id", 101}, {"StreetNumber", 3}, {"DisplayName", "Storgatan"}};
    const QJsonObject placed =
        objectOf(send("POST", "booking", {{"From", street}, {"CollisionToken", "t-1"}, {"PaymentId", 0}},
                      kAnonymous, kAnonymousPassword));
    const qint64 orderId = placed.value("OrderId").toInteger();
    ASSERT_GT(orderId, 0);

    // The conversion is a PUT on the same account id, authenticated with the old anonymous
    // credentials. It must succeed before the new e-mail and password can be used.
    const simtest::Response converted =
        send("PUT", QStringLiteral("user/%1").arg(accountId),
             {{"Email", kRegistered}, {"Password", "karin123"}, {"FirstName", "Karin"}, {"LastName", "Ek"}},
             kAnonymous, kAnonymousPassword);
    ASSERT_EQ(converted.status, 200) << converted.body.constData();

    const QJsonArray listed =
        QJsonDocument::fromJson(send("GET", "booking", {}, kRegistered, "karin123").body).array();
    ASSERT_EQ(listed.size(), 1) << "the trip booked before signing up is the passenger's";
    EXPECT_EQ(listed.first().toObject().value("OrderId").toInteger(), orderId);
    EXPECT_EQ(send("GET", QStringLiteral("booking/%1").arg(orderId), {}, kRegistered, "karin123").status,
              200);
    // Repeating the earlier CollisionToken under the new credentials must return the earlier order
    // and add none. This shows the token stays tied to the account across the e-mail change.
    const QJsonObject again =
        objectOf(send("POST", "booking", {{"From", street}, {"CollisionToken", "t-1"}, {"PaymentId", 0}},
                      kRegistered, "karin123"));
    EXPECT_EQ(again.value("OrderId").toInteger(), orderId) << "a repeated token still places nothing";
    // Exactly one order exists in the service, so the repeated booking created nothing new.
    EXPECT_EQ(service.orders().count(), 1);
}
