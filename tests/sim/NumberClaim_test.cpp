// A number claimed with its code leaves every account that held it, so the claimant's next save
// with it is not refused again; claimed by a device without an account, it goes to the account
// that device makes next.
#include "SimClient.h"

#include "sim/BookingService.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// One number shared by every account in these tests.
const QString kNumber = QStringLiteral("+46709990001");

// Builds an account with the common password, ready for addAccount.
sim::UserAccount account(const char* email, const QString& number) {
    sim::UserAccount made;
    made.email = QString::fromLatin1(email);
    made.password = QStringLiteral("pw");
    made.mobilePhoneNumber = number;
    return made;
}

} // namespace

// The third account claims the number with its code while two accounts already hold it. It then
// saves the number on itself, and that save must not be refused.
TEST(NumberClaim, TakesTheNumberFromEveryHolder) {
    sim::BookingService service;
    ASSERT_NE(service.listen(0), 0);
    simtest::HttpClient client(service.baseUrl());
    // Two holders, as a state kept from an earlier run can leave the built-in accounts.
    service.users().addAccount(account("astrid@brisvane.se", kNumber));
    service.users().addAccount(account("karin@brisvane.se", kNumber));
    // Only the third account's id is kept, for the PUT path; it starts with no number.
    const qint64 nils = service.users().addAccount(account("nils@brisvane.se", QString())).id;

    // Every call signs in as the third account by password and adds the key and device OS the
    // envelope checks.
    const auto send = [&](const QString& path, const QJsonObject& body) {
        QUrlQuery query;
        query.addQueryItem("apiKey", "brisvane-production-key");
        // The @ is percent-encoded before the query is built with FullyEncoded.
        query.addQueryItem("u", QUrl::toPercentEncoding("nils@brisvane.se"));
        query.addQueryItem("pw", "pw");
        query.addQueryItem("deviceos", "ios");
        return client.exchange("POST", path + "?" + query.query(QUrl::FullyEncoded),
                               QJsonDocument(body).toJson(), {{"Content-Type", "application/json"}});
    };
    ASSERT_EQ(send("smsverification/claimphonenumber", {{"PhoneNumber", kNumber}}).status, 200);
    ASSERT_EQ(send("claimphonenumber/resetphonenumber", {{"PhoneNumber", kNumber}, {"Code", "1234"}}).status,
              200);

    // After the claim only the claimant holds the number, and both earlier holders are left empty.
    EXPECT_EQ(service.users().account("nils@brisvane.se")->mobilePhoneNumber, kNumber);
    EXPECT_EQ(service.users().account("astrid@brisvane.se")->mobilePhoneNumber, QString());
    EXPECT_EQ(service.users().account("karin@brisvane.se")->mobilePhoneNumber, QString());
    QUrlQuery query;
    query.addQueryItem("apiKey", "brisvane-production-key");
    query.addQueryItem("u", QUrl::toPercentEncoding("nils@brisvane.se"));
    query.addQueryItem("pw", "pw");
    query.addQueryItem("deviceos", "ios");
    // The save builds the same signed query by hand and puts the account id in the path.
    const simtest::Response saved =
        client.exchange("PUT", QStringLiteral("user/%1?").arg(nils) + query.query(QUrl::FullyEncoded),
                        QJsonDocument(QJsonObject{{"MobilePhoneNumber", kNumber}}).toJson(),
                        {{"Content-Type", "application/json"}});
    // On failure the warning header is printed to show why the save was refused.
    EXPECT_EQ(saved.status, 200) << "one claim is enough: " << saved.headers.value("warning").constData();
}

namespace {

/// A number claimed with its code by a device that holds no account yet, then accounts made.
class ClaimWithoutAccount : public testing::Test {
protected:
    // The service reads its clock from the fixture's now, so a test moves time by assigning to
    // now. One account holds the number before any claim.
    void SetUp() override {
        ASSERT_NE(service.listen(0), 0);
        client.emplace(service.baseUrl());
        service.setClock([this] { return now; });
        service.users().addAccount(account("astrid@brisvane.se", kNumber));
    }

    /// POST `path` with `body`, unsigned, from `device` ("OV-DEVICEID"; none when empty).
    simtest::Response post(const QString& path, const QJsonObject& body, const QByteArray& device) {
        // No user or password is sent, so no account signs these requests, and only the optional
        // device header links a claim to a later sign-up.
        QMap<QByteArray, QByteArray> headers{{"Content-Type", "application/json"}};
        if (!device.isEmpty()) {
            headers.insert("OV-DEVICEID", device);
        }
        return client->exchange("POST", path + "?apiKey=brisvane-production-key&deviceos=ios",
                                QJsonDocument(body).toJson(), headers);
    }

    // An ASSERT inside this void helper ends only the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void claim(const QByteArray& device) {
        ASSERT_EQ(post("smsverification/claimphonenumber", {{"PhoneNumber", kNumber}}, device).status, 200);
        ASSERT_EQ(
            post("claimphonenumber/resetphonenumber", {{"PhoneNumber", kNumber}, {"Code", "1234"}}, device)
                .status,
            200);
    }

    // Signs up a new account that asks for the claimed number, with a fixed password.
    simtest::Response signUp(const QString& email, const QByteArray& device) {
        return post("user", {{"Email", email}, {"Password", "resa1234"}, {"MobilePhoneNumber", kNumber}},
                    device);
    }

    // A missing account yields a marker text, so a failed sign-up is told apart from an account
    // without a number.
    QString numberOf(const QString& email) {
        const sim::UserAccount* found = service.users().account(email);
        return found ? found->mobilePhoneNumber : QStringLiteral("<no account>");
    }

    sim::BookingService service;
    std::optional<simtest::HttpClient> client;
    // Fixed start time, which the parameterised test shifts by secondsLater.
    QDateTime now{QDate(2024, 3, 1), QTime(12, 0), QTimeZone::utc()};
};

// secondsLater is the time between claim and sign-up. takesTheNumber says whether the new account
// gets the number with 200, or is refused with 409 as a duplicate.
struct NewAccountCase {
    const char* name;
    QByteArray claimedFrom;
    QByteArray madeFrom;
    int secondsLater;
    bool takesTheNumber;
};

// Prints only the case name, so gtest shows that instead of the raw bytes of the fields.
void PrintTo(const NewAccountCase& given, std::ostream* out) {
    *out << given.name;
}

// Joins the fixture with the parameter interface, so TEST_P bodies can use the fixture's helpers.
class ClaimForTheNextAccount : public ClaimWithoutAccount,
                               public testing::WithParamInterface<NewAccountCase> {};

} // namespace

TEST_P(ClaimForTheNextAccount, GoesToTheAccountItsDeviceMakesSoon) {
    const NewAccountCase& given = GetParam();
    ASSERT_NO_FATAL_FAILURE(claim(given.claimedFrom));
    // A claim with no account behind it must not move the number yet.
    EXPECT_EQ(numberOf("astrid@brisvane.se"), kNumber) << "no account signed the claim";
    // Moves the service's clock, since the clock reads now.
    now = now.addSecs(given.secondsLater);

    const simtest::Response made = signUp("anna@example.se", given.madeFrom);

    if (given.takesTheNumber) {
        EXPECT_EQ(made.status, 200) << made.headers.value("warning").constData();
        EXPECT_EQ(numberOf("anna@example.se"), kNumber);
        EXPECT_EQ(numberOf("astrid@brisvane.se"), QString());
    } else {
        EXPECT_EQ(made.status, 409);
        EXPECT_EQ(made.headers.value("warning"), "duplicate-phone");
        EXPECT_EQ(numberOf("astrid@brisvane.se"), kNumber);
    }
}

// With a lifetime L, a sign-up L seconds after the claim still gets the number and one at L + 1
// does not. A different device, or no device header at all, never gets it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimForTheNextAccount,
    testing::Values(NewAccountCase{"SameDeviceAtOnce", "phone-a", "phone-a", 0, true},
                    NewAccountCase{"SameDeviceAtTheLifetimesEnd", "phone-a", "phone-a",
                                   sim::PhoneVerification::claimLifetimeSeconds(), true},
                    NewAccountCase{"SameDeviceTooLate", "phone-a", "phone-a",
                                   sim::PhoneVerification::claimLifetimeSeconds() + 1, false},
                    NewAccountCase{"AnotherDevice", "phone-a", "phone-b", 0, false},
                    NewAccountCase{"NoDeviceNamed", "", "", 0, false}),
    [](const testing::TestParamInfo<NewAccountCase>& info) { return std::string(info.param.name); });

TEST_F(ClaimWithoutAccount, OneClaimMakesOneAccount) {
    ASSERT_NO_FATAL_FAILURE(claim("phone-a"));
    ASSERT_EQ(signUp("anna@example.se", "phone-a").status, 200);

    const simtest::Response second = signUp("nils@example.se", "phone-a");
    // A claim serves one sign-up only: a second account from the same device is refused, and the
    // first keeps the number.
    EXPECT_EQ(second.status, 409) << "the claim is used up";
    EXPECT_EQ(second.headers.value("warning"), "duplicate-phone");
    EXPECT_EQ(numberOf("anna@example.se"), kNumber);
}
