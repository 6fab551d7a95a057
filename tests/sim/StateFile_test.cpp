// What the stand-in has learnt survives a restart through its state file: the accounts, their
// payment methods and their orders, and never a card number or code.
#include "SimClient.h"

#include "sim/BookingService.h"
#include "sim/StateFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The one account every test signs up, orders with and reads back, named in the query string as
// u=.
const QString kEva = QStringLiteral("eva@example.com");

// A body that is not a JSON object, or not JSON at all, gives an empty object, so a failed call
// shows up as missing keys rather than a crash.
QJsonObject objectOf(const simtest::Response& response) {
    return QJsonDocument::fromJson(response.body).object();
}

// Compact text keeps request bodies on one line and lets the traveller test compare values as
// plain strings.
QByteArray json(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

const QMap<QByteArray, QByteArray> kJson{{"Content-Type", "application/json"}};

/// One run of the stand-in with the state file of the test.
struct StandIn {
    // The client is made only after listen, because the base URL depends on the port the service
    // got; a port of 0 lets the system choose a free one.
    StandIn() {
        service.envelope().setEnforced(false);
        EXPECT_NE(service.listen(0), 0);
        client.emplace(service.baseUrl());
    }
    sim::BookingService service;
    // Declared after service, so it is built after it and destroyed before it. Every run uses the
    // same file under the data root, which is how a second run finds what the first left.
    sim::StateFile state{service, QDir(testsupport::dataRoot()).filePath("orvanta-sim-state.json")};
    // Held in an optional so it can be built in the constructor body once the port is known.
    std::optional<simtest::HttpClient> client;
};

TEST(StateFile, ASecondRunKnowsTheAccountsTheirCardsAndOrdersOfTheFirst) {
    QJsonObject record;
    QJsonObject order;
    {
        StandIn first;
        // Relies on the data root starting without a state file.
        EXPECT_FALSE(first.state.restore()) << "nothing to restore yet";
        // From here on each change is saved by itself, with no explicit save in this test.
        first.state.saveOnChanges();
        auto& client = *first.client;
        ASSERT_EQ(
            client.exchange("POST", "user", json({{"Email", kEva}, {"Password", "secret"}}), kJson).status,
            200);
        // A card through the processor: the number and code go to the processor alone.
        const QString key =
            objectOf(client.exchange("GET", "paymentclienttoken?u=" + kEva + "&ExternalProvider=braintree"))
                .value("Token")
                .toString();
        // The client token is base64 of a JSON object whose authorization field is the bearer
        // credential the processor endpoint expects.
        const QString authorization = QJsonDocument::fromJson(QByteArray::fromBase64(key.toLatin1()))
                                          .object()
                                          .value("authorization")
                                          .toString();
        // Expiry two years ahead keeps the card valid whatever day the test runs.
        const QJsonObject card{{"number", "5555555555554444"},
                               {"expirationMonth", "12"},
                               {"expirationYear", QString::number(QDate::currentDate().year() + 2)},
                               {"cvv", "737"},
                               {"validate", true}};
        // The processor answers with a nonce that stands in for the card; only the nonce reaches
        // the paymentmethod call.
        const QString nonce = objectOf(client.exchange("POST", "processors/braintree/cards", json(card),
                                                       {{"Authorization", "Bearer " + authorization.toUtf8()},
                                                        {"Content-Type", "application/json"}}))
                                  .value("nonce")
                                  .toString();
        ASSERT_EQ(
            client
                .exchange("POST", "paymentmethod?u=" + kEva,
                          json({{"Token", nonce}, {"Type", "creditcard"}, {"ExternalProvider", "braintree"}}),
                          kJson)
                .status,
            200);
        // The first search hit serves as the pickup place.
        const QJsonObject from = first.service.city().search("storgatan 3", std::nullopt)[0].toObject();
        const auto placed = client.exchange("POST", "booking?u=" + kEva,
                                            json({{"From", from}, {"CollisionToken", "t-1"}}), kJson);
        ASSERT_EQ(placed.status, 200);
        // Lets the save that the last change queued run before the run ends.
        testsupport::processEvents(); // the save after the last change
        // Both answers are kept so the second run can be compared with them field for field.
        record = objectOf(client.exchange("GET", "user/" + kEva + "?u=" + kEva));
        order = objectOf(client.exchange("GET", "booking/1001?u=" + kEva));
        ASSERT_EQ(record.value("PaymentList").toArray().size(), 1);
    }

    // Read only after the first run has been destroyed, so the file holds its final save.
    QFile file(QDir(testsupport::dataRoot()).filePath("orvanta-sim-state.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    EXPECT_FALSE(kept.contains("5555555555554444") || kept.contains("737")) << "no card number or code";
    // Neither group nor others may have read permission.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0) << "owner only";

    StandIn second;
    ASSERT_TRUE(second.state.restore());
    auto& client = *second.client;
    // Whole objects must match, not just a few fields.
    EXPECT_EQ(objectOf(client.exchange("GET", "user/" + kEva + "?u=" + kEva)), record);
    EXPECT_EQ(objectOf(client.exchange("GET", "booking/1001?u=" + kEva)), order);
    // New accounts and orders count on.
    const auto other =
        client.exchange("POST", "user", json({{"Email", "ola@example.com"}, {"Password", "x"}}), kJson);
    ASSERT_EQ(other.status, 200);
    // A restored id counter means the new account gets an id above Eva's.
    EXPECT_GT(second.service.users().account("ola@example.com")->id, record.value("Id").toInteger());
    const QJsonObject from = second.service.city().search("storgatan 5", std::nullopt)[0].toObject();
    // The first run's order was 1001, so 1002 shows the order counter came back too.
    EXPECT_EQ(objectOf(client.exchange("POST", "booking?u=" + kEva,
                                       json({{"From", from}, {"CollisionToken", "t-2"}}), kJson))
                  .value("OrderId")
                  .toInteger(),
              1002);
}

TEST(StateFile, AnOrderKeepsItsTravellerAndCustomFieldsThroughARestart) {
    const QJsonObject traveller{{"FirstName", "Åsa"},
                                {"LastName", "af Berg Lind"},
                                {"MobilePhoneNumber", "+46701234567"},
                                {"FieldList", QJsonObject{{"17", "4711"}}}};
    {
        StandIn first;
        const QJsonObject from = first.service.city().search("storgatan 3", std::nullopt)[0].toObject();
        // An order placed without them is kept as an older build kept every order.
        QJsonObject body{{"From", from}, {"CollisionToken", "without"}};
        ASSERT_EQ(first.client->exchange("POST", "booking?u=" + kEva, json(body), kJson).status, 200);
        // Each order gets its own CollisionToken; the traveller fields are then added to the same
        // body.
        body.insert("CollisionToken", "with");
        for (auto sent = traveller.begin(); sent != traveller.end(); ++sent) {
            body.insert(sent.key(), sent.value());
        }
        ASSERT_EQ(first.client->exchange("POST", "booking?u=" + kEva, json(body), kJson).status, 200);
        // No saveOnChanges here, so the file is written only by this explicit save.
        ASSERT_TRUE(first.state.save());
    }

    StandIn second;
    ASSERT_TRUE(second.state.restore());
    const QJsonObject without = objectOf(second.client->exchange("GET", "booking/1001?u=" + kEva));
    const QJsonObject with = objectOf(second.client->exchange("GET", "booking/1002?u=" + kEva));
    ASSERT_EQ(with.value("OrderId").toInteger(), 1002);
    ASSERT_EQ(without.value("OrderId").toInteger(), 1001);
    // Comparing compact text covers the nested FieldList and prints readable values on failure;
    // the first order must have gained none of these keys.
    for (const QString& key : traveller.keys()) {
        EXPECT_EQ(json({{key, with.value(key)}}).toStdString(),
                  json({{key, traveller.value(key)}}).toStdString());
        EXPECT_FALSE(without.contains(key)) << key.toStdString();
    }
}

TEST(StateFile, AFileOfAnotherKindStartsAfresh) {
    const QString path = QDir(testsupport::dataRoot()).filePath("orvanta-sim-state.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Valid JSON, but not in the shape the state file uses.
    file.write("{\"Accounts\": [{\"Email\": \"x@example.com\"}]}");
    file.close();
    StandIn run;
    // Restore refuses the file, and the account named in it is not created.
    EXPECT_FALSE(run.state.restore());
    EXPECT_EQ(run.service.users().account("x@example.com"), nullptr);
}

TEST(StateFile, ManyAccountsComeBackEachFoundByItsEMailAndId) {
    constexpr int kAccounts = 5000;
    qint64 firstId = 0;
    int builtIn = 0;
    {
        StandIn first;
        // Counts the accounts the service starts with, so the total check below counts only the
        // added ones.
        builtIn = static_cast<int>(first.service.users().accounts().size());
        for (int index = 0; index < kAccounts; ++index) {
            sim::UserAccount account;
            account.email = QStringLiteral("passenger%1@example.se").arg(index);
            account.password = QStringLiteral("pw%1").arg(index);
            const qint64 id = first.service.users().addAccount(account).id;
            // Keeps the first added id; the checks below expect the ids that follow to be
            // consecutive.
            firstId = index == 0 ? id : firstId;
        }
        ASSERT_TRUE(first.state.save());
    }

    StandIn second;
    ASSERT_TRUE(second.state.restore());
    sim::UserAccounts& users = second.service.users();
    EXPECT_EQ(users.accounts().size(), builtIn + kAccounts) << "each account once";
    // A step of 499 samples indices 0, 499, …, 4990: eleven accounts.
    for (int index = 0; index < kAccounts; index += 499) {
        SCOPED_TRACE(index);
        const QString email = QStringLiteral("passenger%1@example.se").arg(index);
        // Looking up the upper-cased address checks that the e-mail lookup ignores case after a
        // restore.
        const sim::UserAccount* byEmail = users.account(email.toUpper());
        ASSERT_NE(byEmail, nullptr);
        EXPECT_EQ(byEmail->id, firstId + index);
        // The id lookup must give back the very same account as the e-mail lookup.
        EXPECT_EQ(users.accountWithId(firstId + index), byEmail);
        EXPECT_TRUE(second.service.envelope().hasUser(email));
    }
    // After 5000 accounts the next id is firstId + 5000, so the counter came back past all of
    // them.
    EXPECT_EQ(users.addAccount(sim::UserAccount{}).id, firstId + kAccounts) << "ids count on";
}

} // namespace
