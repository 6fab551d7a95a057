// The card processors' stand-ins and the payment methods they make.
#include "SimClient.h"

#include "sim/BookingService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The single account the fixture creates. Each request in this file acts for it through the u
// query parameter.
const QString kEva = QStringLiteral("eva@example.com");

// Yields an empty object when the body is not a JSON object, so field checks fail by value.
QJsonObject objectOf(const simtest::Response& response) {
    return QJsonDocument::fromJson(response.body).object();
}

QByteArray json(const QJsonObject& object) {
    // Compact output gives request bodies with no whitespace between tokens.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

class CardProcessorsTest : public testing::Test {
protected:
    void SetUp() override {
        // With envelope checks off, requests need no service key. The processor routes still
        // demand their own bearer credential.
        service.envelope().setEnforced(false);
        ASSERT_NE(service.listen(0), 0);
        // The client is emplaced only after listen, so its base URL carries the bound port.
        client.emplace(service.baseUrl());
        sim::UserAccount eva;
        eva.email = kEva;
        eva.password = QStringLiteral("secret");
        service.users().addAccount(eva);
    }

    /// The processor key the booking service issues for `provider`.
    QString keyFor(const QString& provider) {
        const auto answer =
            client->exchange("GET", "paymentclienttoken?u=" + kEva + "&ExternalProvider=" + provider);
        EXPECT_EQ(answer.status, 200);
        return objectOf(answer).value("Token").toString();
    }

    /// The Braintree client token's fields.
    QJsonObject braintreeToken() {
        // The key issued for braintree is base64 of a JSON object. Decoding it gives the
        // environment, gateway address, wallet flag and the authorization used as the bearer
        // credential for vaulting.
        return QJsonDocument::fromJson(QByteArray::fromBase64(keyFor("braintree").toLatin1())).object();
    }

    // Posts a card to the braintree vault route with the given credential. The answer holds a
    // nonce on success or an error object with a code on refusal.
    simtest::Response vault(const QJsonObject& card, const QString& authorization) {
        return client->exchange(
            "POST", "processors/braintree/cards", json(card),
            {{"Authorization", "Bearer " + authorization.toUtf8()}, {"Content-Type", "application/json"}});
    }

    // Turns a processor token (a nonce or a token id) into a saved payment method for the account.
    // The processor defaults to braintree.
    simtest::Response save(const QString& token, const QString& provider = "braintree") {
        return client->exchange(
            "POST", "paymentmethod?u=" + kEva,
            json({{"Token", token}, {"Type", "creditcard"}, {"ExternalProvider", provider}}),
            {{"Content-Type", "application/json"}});
    }

    // The account's saved methods, read from the PaymentList of the user record.
    QJsonArray methods() {
        return objectOf(client->exchange("GET", "user/" + kEva + "?u=" + kEva))
            .value("PaymentList")
            .toArray();
    }

    // Builds a card body that passes by default: the code is "123" and the expiry is December two
    // years ahead. A yearsAhead of -1 gives December of last year, which is already past.
    static QJsonObject card(const QString& number, const QString& cvv = "123", int yearsAhead = 2) {
        return {{"number", number},
                {"expirationMonth", "12"},
                {"expirationYear", QString::number(QDate::currentDate().year() + yearsAhead)},
                {"cvv", cvv},
                {"validate", true}};
    }

    sim::BookingService service;
    std::optional<simtest::HttpClient> client;
};

} // namespace

TEST_F(CardProcessorsTest, KeysNameTheProcessorAndItsAddress) {
    const QJsonObject token = braintreeToken();
    EXPECT_EQ(token.value("environment").toString(), "sandbox");
    // The gateway address points back into this same service under processors/braintree/, so vault
    // calls made with the token reach the routes tested below.
    EXPECT_EQ(token.value("gatewayAddress").toString(),
              service.baseUrl().toString() + "processors/braintree/");
    EXPECT_TRUE(token.value("walletEnabled").toBool());
    EXPECT_FALSE(token.value("authorization").toString().isEmpty());
    EXPECT_TRUE(keyFor("stripe").startsWith("pk_test_"));
    // A provider the service has no key for is refused with 400.
    EXPECT_EQ(client->exchange("GET", "paymentclienttoken?u=" + kEva + "&ExternalProvider=adyen").status,
              400);
}

TEST_F(CardProcessorsTest, VaultingChecksTheCardAndItsCredential) {
    const QString authorization = braintreeToken().value("authorization").toString();
    QJsonObject wrongType = card("4111111111111111");
    // Replacing the number string with the integer 4111 tests the type check alone, so the case
    // fails as a malformed request rather than on the check digit.
    wrongType.insert("number", 4111);
    struct Case {
        const char* name;
        QJsonObject card;
        QString authorization;
        int status;
        QString code;
    };
    // Statuses separate the kinds of refusal. 402 marks a card the processor declines. 422 marks a
    // failed check digit or a past expiry. 400 marks a malformed body, such as a two-digit code or
    // a number that is not a string. 401 marks a credential the service did not issue.
    const QList<Case> cases = {
        {"good", card("4111111111111111"), authorization, 201, QString()},
        {"declined", card("4000000000000002"), authorization, 402, "card_declined"},
        {"check digit", card("4111111111111112"), authorization, 422, "invalid_number"},
        {"expired", card("4111111111111111", "123", -1), authorization, 422, "expired_card"},
        {"short code", card("4111111111111111", "12"), authorization, 400, "invalid_request"},
        {"number of the wrong type", wrongType, authorization, 400, "invalid_request"},
        {"unknown credential", card("4111111111111111"), "auth_forged", 401, "unauthorized"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto answer = vault(test.card, test.authorization);
        EXPECT_EQ(answer.status, test.status);
        // An empty code marks the accepted case, which must return a card nonce rather than an
        // error object.
        if (test.code.isEmpty()) {
            EXPECT_TRUE(objectOf(answer).value("nonce").toString().startsWith("nonce_"));
            EXPECT_EQ(objectOf(answer).value("kind").toString(), "card");
        } else {
            EXPECT_EQ(objectOf(answer).value("error").toObject().value("code").toString(), test.code);
        }
    }
    // The route needs no envelope, but without a credential no card is taken.
    EXPECT_EQ(client->exchange("POST", "processors/braintree/cards", json(card("4111111111111111"))).status,
              401);
}

TEST_F(CardProcessorsTest, ANonceBecomesAnExternalMethodOnce) {
    const QString authorization = braintreeToken().value("authorization").toString();
    const QString nonce = objectOf(vault(card("5555555555554444"), authorization)).value("nonce").toString();
    // The nonce is spent here. Reusing it below is refused.
    const auto saved = save(nonce);
    ASSERT_EQ(saved.status, 200);
    const qint64 id = objectOf(saved).value("Id").toInteger();
    // The new method is listed as external, with the brand taken from the number (5555…4444 is
    // listed as MasterCard) and only its last four digits.
    const QJsonObject method = methods().last().toObject();
    EXPECT_EQ(method.value("Id").toInteger(), id);
    EXPECT_EQ(method.value("Type").toString(), "external");
    EXPECT_EQ(method.value("Brand").toString(), "MasterCard");
    EXPECT_EQ(method.value("LastFour").toString(), "4444");
    // The expiry is two years away, beyond the 30-day window tested below, so no notice is
    // attached.
    EXPECT_FALSE(method.contains("Notification"));
    // The whole user record is searched, so the full number must appear in no field of it.
    EXPECT_FALSE(client->exchange("GET", "user/" + kEva + "?u=" + kEva).body.contains("5555555555554444"));

    // Registers a method directly with the stripe processor and returns its token, without any
    // HTTP vaulting.
    const QString stripeToken = service.cardProcessors().addTestMethod(
        {"stripe", "Visa", "4242", QDate(2040, 1, 31), QString(), false});
    // Each refused token leaves the method list untouched: a spent nonce, an invented one, text
    // shaped like path and SQL injection, and a token issued by the other processor but presented
    // as braintree.
    for (const auto& [name, token, provider] :
         {std::tuple<const char*, QString, QString>{"used", nonce, "braintree"},
          {"invented", "nonce_made_up", "braintree"},
          {"hostile", "../../' OR 1=1 --", "braintree"},
          {"another processor's", stripeToken, "braintree"}}) {
        SCOPED_TRACE(name);
        const auto refused = save(token, provider);
        EXPECT_EQ(refused.status, 400);
        EXPECT_FALSE(objectOf(refused).value("Message").toString().isEmpty());
    }
    EXPECT_EQ(methods().size(), 1);
}

TEST_F(CardProcessorsTest, TheRefusedTestCodeVaultsButIsNotSaved) {
    const QString authorization = braintreeToken().value("authorization").toString();
    const QString nonce =
        objectOf(vault(card("4111111111111111", "200"), authorization)).value("nonce").toString();
    ASSERT_FALSE(nonce.isEmpty());
    const auto refused = save(nonce);
    EXPECT_EQ(refused.status, 400);
    // The refusal names its reason in a Warning header, besides the 400 status.
    EXPECT_EQ(refused.headers.value("warning"), "paymentinvalidcvvcode");
    EXPECT_TRUE(methods().isEmpty());
}

TEST_F(CardProcessorsTest, CardsCloseToTheirExpiryCarryANotice) {
    const QDate today = QDate::currentDate();
    struct Case {
        const char* name;
        QDate validThrough;
        QString level;
        qint64 daysLeft;
    };
    // The notice window runs from 30 days down to today, inclusive. At 31 days out there is no
    // notice. At 30 days and on the day itself there is a warning with DaysLeft 30 and 0. After
    // the valid-through date the level is error.
    const QList<Case> cases = {
        {"far off", today.addDays(31), QString(), 0},
        {"thirty days", today.addDays(30), "warning", 30},
        {"today", today, "warning", 0},
        {"expired", today.addDays(-1), "error", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case saves one more method, so the notice is read from the last entry of the list.
        const QString token = service.cardProcessors().addTestMethod(
            {"braintree", "Visa", "1111", test.validThrough, QString(), false});
        ASSERT_EQ(save(token).status, 200);
        const QJsonObject notice = methods().last().toObject().value("Notification").toObject();
        EXPECT_EQ(notice.value("Level").toString(), test.level);
        if (!test.level.isEmpty()) {
            EXPECT_EQ(notice.value("Type").toString(), "paymentexpiration");
            EXPECT_EQ(notice.value("DaysLeft").toInteger(), test.daysLeft);
        }
    }
}

TEST_F(CardProcessorsTest, WalletsAndStripeTokens) {
    const QString authorization = braintreeToken().value("authorization").toString();
    // Linking a wallet returns a nonce, like vaulting a card. The method saved from it carries the
    // wallet's e-mail and is listed under the PayPal brand.
    const auto linked = client->exchange(
        "POST", "processors/braintree/wallet", json({{"email", "eva@wallet.example"}}),
        {{"Authorization", "Bearer " + authorization.toUtf8()}, {"Content-Type", "application/json"}});
    ASSERT_EQ(linked.status, 201);
    ASSERT_EQ(save(objectOf(linked).value("nonce").toString()).status, 200);
    EXPECT_EQ(methods().last().toObject().value("EmailAddress").toString(), "eva@wallet.example");
    EXPECT_EQ(methods().last().toObject().value("Brand").toString(), "PayPal");

    const QString key = keyFor("stripe");
    // The stripe route takes a different body shape, with numeric expMonth and expYear and the
    // code under cvc. It answers with the token under "id" rather than "nonce". A four-digit code
    // is accepted for this number.
    const QJsonObject stripeCard{
        {"number", "378282246310005"}, {"expMonth", 12}, {"expYear", 2040}, {"cvc", "1234"}};
    const auto token =
        client->exchange("POST", "processors/stripe/tokens", json(stripeCard),
                         {{"Authorization", "Bearer " + key.toUtf8()}, {"Content-Type", "application/json"}});
    ASSERT_EQ(token.status, 201);
    ASSERT_EQ(save(objectOf(token).value("id").toString(), "stripe").status, 200);
    EXPECT_EQ(methods().last().toObject().value("Brand").toString(), "American Express");
    EXPECT_EQ(
        client
            ->exchange("POST", "processors/stripe/tokens", json(stripeCard),
                       {{"Authorization", "Bearer pk_test_forged"}, {"Content-Type", "application/json"}})
            .status,
        401);
}

TEST_F(CardProcessorsTest, EachProcessorNamesACardAsTheApplicationsRulesOfThatProcessorDo) {
    const QString authorization = braintreeToken().value("authorization").toString();
    const QString key = keyFor("stripe");
    // Two years ahead keeps every stripe card below within its expiry.
    const int year = QDate::currentDate().year() + 2;
    // The brand of the method saved from a card vaulted through `provider`.
    auto brandListed = [&](const QString& provider, const QString& number) {
        const bool stripe = provider == "stripe";
        const QJsonObject body =
            stripe ? QJsonObject{{"number", number}, {"expMonth", 12}, {"expYear", year}, {"cvc", "123"}}
                   : card(number);
        const auto vaulted = client->exchange(
            "POST", stripe ? "processors/stripe/tokens" : "processors/braintree/cards", json(body),
            {{"Authorization", "Bearer " + (stripe ? key : authorization).toUtf8()},
             {"Content-Type", "application/json"}});
        EXPECT_EQ(vaulted.status, 201);
        EXPECT_EQ(save(objectOf(vaulted).value(stripe ? "id" : "nonce").toString(), provider).status, 200);
        return methods().last().toObject().value("Brand").toString().toStdString();
    };
    struct Case {
        const char* number;
        std::string braintree;
        std::string stripe;
    };
    // Both processors name the common brands the same. Several brands that braintree names are
    // listed as "Card" for stripe. Braintree's Switch number is listed as Visa for stripe. A
    // number matching no brand is "Card" for both.
    const Case cases[] = {
        {"4111111111111111", "Visa", "Visa"},
        {"5555555555554444", "MasterCard", "MasterCard"},
        {"2221000000000009", "MasterCard", "MasterCard"},
        {"378282246310005", "American Express", "American Express"},
        {"6011111111111117", "Discover", "Discover"},
        {"3530111333300000", "JCB", "JCB"},
        {"30569309025904", "Diners Club", "Diners Club"},
        {"6212345678901232", "China UnionPay", "Card"},
        {"5018000000000009", "Maestro", "Card"},
        {"6759649826438453", "UK Maestro", "Card"},
        {"6304000000000000", "Laser", "Card"},
        {"6334000000000004", "Solo", "Card"},
        {"4903010000000009", "Switch", "Visa"},
        {"9999999999999995", "Card", "Card"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.number);
        EXPECT_EQ(brandListed("braintree", test.number), test.braintree);
        EXPECT_EQ(brandListed("stripe", test.number), test.stripe);
    }
}

TEST_F(CardProcessorsTest, TheRequestLogKeepsNoCardNumberOrCode) {
    const QString authorization = braintreeToken().value("authorization").toString();
    // The number with spaces is still accepted. Spaces are ignored when the card is read.
    const auto vaulted = vault(card("4111 1111 1111 1111", "737"), authorization);
    ASSERT_EQ(vaulted.status, 201) << "the card itself was read whole";
    const QJsonObject stripeCard{
        {"number", "378282246310005"}, {"expMonth", 12}, {"expYear", 2040}, {"cvc", "1234"}};
    ASSERT_EQ(client
                  ->exchange("POST", "processors/stripe/tokens", json(stripeCard),
                             {{"Authorization", "Bearer " + keyFor("stripe").toUtf8()},
                              {"Content-Type", "application/json"}})
                  .status,
              201);

    struct Case {
        const char* path;
        const char* codeKey;
        QString number;
        QString code;
    };
    const Case cases[] = {
        {"processors/braintree/cards", "cvv", "***************1111", "***"},
        {"processors/stripe/tokens", "cvc", "***********0005", "****"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        const std::optional<sim::Request> logged = service.lastRequest("POST", test.path);
        ASSERT_TRUE(logged.has_value());
        EXPECT_EQ(logged->jsonObject().value("number").toString(), test.number);
        EXPECT_EQ(logged->jsonObject().value(test.codeKey).toString(), test.code);
        // The stored body bytes and the parsed object agree, so masking rewrote the stored body
        // itself.
        EXPECT_EQ(QJsonDocument::fromJson(logged->body).object(), logged->jsonObject());
    }
    // The whole log is searched, including the key requests made by keyFor, for any fragment of
    // either number or code.
    for (const sim::Request& request : service.requests()) {
        EXPECT_FALSE(request.body.contains("4111 1111") || request.body.contains("37828224631"));
        EXPECT_FALSE(request.body.contains("737") || request.body.contains("1234"));
    }
}

TEST_F(CardProcessorsTest, TheRequestLogMasksABodyOfAnyFormOrKeepsNone) {
    const QByteArray bearer = "Bearer " + braintreeToken().value("authorization").toString().toUtf8();
    struct Case {
        const char* name;
        const char* pathAndQuery;
        QByteArray contentType;
        QByteArray body;
        QByteArray logged;
    };
    // Masking depends on the body's form. JSON is masked at any depth and re-serialized with
    // sorted keys, which is why cvv comes before number. A form keeps its pair order and key
    // encoding. Number and code keys are matched across spellings, cases and bracketed or list
    // forms. A form that parses as JSON is treated as JSON. A card-like digit run is masked under
    // other keys too, even as a JSON number, while the 11-digit order number is kept. A masked
    // form pair is re-encoded with %20. A form that does not parse cleanly and plain text are
    // logged as an empty body.
    const Case cases[] = {
        {"a JSON object with the card inside", "processors/braintree/cards", "application/json",
         R"({"creditCard":{"cvv":"737","number":"4111 1111 1111 1111"},"validate":true})",
         R"({"creditCard":{"cvv":"***","number":"***************1111"},"validate":true})"},
        {"a JSON list", "processors/braintree/cards", "application/json",
         R"([{"cvv":"737","number":"4111111111111111"},"4111"])",
         R"([{"cvv":"***","number":"************1111"},"4111"])"},
        {"a form", "processors/braintree/cards", "application/x-www-form-urlencoded",
         "number=4111+1111+1111+1111&cvv=737&expirationMonth=12",
         "number=***************1111&cvv=***&expirationMonth=12"},
        {"a form with bracketed keys", "processors/stripe/tokens", "application/x-www-form-urlencoded",
         "card%5Bnumber%5D=4242424242424242&card[cvc]=7373&card[exp_month]=12",
         "card%5Bnumber%5D=************4242&card[cvc]=****&card[exp_month]=12"},
        {"a JSON body sent as a form", "processors/stripe/tokens", "application/x-www-form-urlencoded",
         R"({"number":"4242424242424242","cvc":"737"})", R"({"cvc":"***","number":"************4242"})"},
        {"a form of lists", "processors/stripe/tokens", "application/x-www-form-urlencoded",
         "number[]=4242424242424242&cvc[]=737&card[number][]=4242424242424242&card%5Bcvc%5D%5B%5D=737",
         "number[]=************4242&cvc[]=***&card[number][]=************4242&card%5Bcvc%5D%5B%5D=***"},
        {"keys spelt another way", "processors/braintree/cards", "application/json",
         R"({"CVC":"737","Number":"4242424242424242","card_number":"4242 4242 4242 4242","cardCvv":"737"})",
         R"({"CVC":"***","Number":"************4242","cardCvv":"***","card_number":"***************4242"})"},
        {"a card number under any key", "processors/braintree/cards", "application/json",
         R"({"memo":"pay with 4242-4242-4242-4242 now","n":[4242424242424242],"order":12345678901})",
         R"({"memo":"pay with ***************4242 now","n":["************4242"],"order":12345678901})"},
        {"a card number in any pair of a form", "processors/stripe/tokens",
         "application/x-www-form-urlencoded", "memo=pay+4242+4242+4242+4242&amount=120",
         "memo=pay%20***************4242&amount=120"},
        {"a form that is not clean", "processors/stripe/tokens", "application/x-www-form-urlencoded",
         "card=4242 4242&cvc=737", ""},
        {"plain text", "processors/braintree/cards", "text/plain", "4111111111111111 737", ""},
        {"the card in the query",
         "processors/stripe/tokens?number=4242424242424242&cvc=737&currency=sek&ref=4242+4242+4242+4242",
         "application/json", "{}", "{}"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Clearing before each case leaves exactly one logged request, the one sent next.
        service.clearRequests();
        client->exchange("POST", QString::fromLatin1(test.pathAndQuery), test.body,
                         {{"Authorization", bearer}, {"Content-Type", test.contentType}});
        ASSERT_EQ(service.requests().size(), 1);
        const sim::Request logged = service.requests().front();
        EXPECT_EQ(logged.body, test.logged);
        // Each fragment is checked in the body, in the raw target and in the decoded query values.
        for (const char* secret : {"42424242", "4242 4242", "4242-4242", "4242+4242", "737"}) {
            EXPECT_FALSE(logged.body.contains(secret)) << logged.body.toStdString();
            EXPECT_FALSE(logged.target.contains(secret)) << logged.target.toStdString();
            EXPECT_FALSE(logged.query.values().join('|').contains(QLatin1String(secret)));
        }
    }
    // After the loop, the log holds only the last case, whose query number is masked while other
    // query values such as currency are kept.
    EXPECT_EQ(service.requests().front().query.value("number"), "************4242");
    EXPECT_EQ(service.requests().front().query.value("currency"), "sek");
}
