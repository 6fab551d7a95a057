// A number claimed with its code leaves every account that held it, so the claimant's next save
// with it is not refused again.
#include "SimClient.h"

#include "sim/BookingService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const QString kNumber = QStringLiteral("+46709990001");

sim::UserAccount account(const char* email, const QString& number) {
    sim::UserAccount made;
    made.email = QString::fromLatin1(email);
    made.password = QStringLiteral("pw");
    made.mobilePhoneNumber = number;
    return made;
}

} // namespace

TEST(NumberClaim, TakesTheNumberFromEveryHolder) {
    sim::BookingService service;
    ASSERT_NE(service.listen(0), 0);
    simtest::HttpClient client(service.baseUrl());
    // Two holders, as a state kept from an earlier run can leave the built-in accounts.
    service.users().addAccount(account("astrid@brisvane.se", kNumber));
    service.users().addAccount(account("karin@brisvane.se", kNumber));
    const qint64 nils = service.users().addAccount(account("nils@brisvane.se", QString())).id;

    const auto send = [&](const QString& path, const QJsonObject& body) {
        QUrlQuery query;
        query.addQueryItem("apiKey", "brisvane-production-key");
        query.addQueryItem("u", QUrl::toPercentEncoding("nils@brisvane.se"));
        query.addQueryItem("pw", "pw");
        query.addQueryItem("deviceos", "ios");
        return client.exchange("POST", path + "?" + query.query(QUrl::FullyEncoded),
                               QJsonDocument(body).toJson(), {{"Content-Type", "application/json"}});
    };
    ASSERT_EQ(send("smsverification/claimphonenumber", {{"PhoneNumber", kNumber}}).status, 200);
    ASSERT_EQ(send("claimphonenumber/resetphonenumber", {{"PhoneNumber", kNumber}, {"Code", "1234"}}).status,
              200);

    EXPECT_EQ(service.users().account("nils@brisvane.se")->mobilePhoneNumber, kNumber);
    EXPECT_EQ(service.users().account("astrid@brisvane.se")->mobilePhoneNumber, QString());
    EXPECT_EQ(service.users().account("karin@brisvane.se")->mobilePhoneNumber, QString());
    QUrlQuery query;
    query.addQueryItem("apiKey", "brisvane-production-key");
    query.addQueryItem("u", QUrl::toPercentEncoding("nils@brisvane.se"));
    query.addQueryItem("pw", "pw");
    query.addQueryItem("deviceos", "ios");
    const simtest::Response saved =
        client.exchange("PUT", QStringLiteral("user/%1?").arg(nils) + query.query(QUrl::FullyEncoded),
                        QJsonDocument(QJsonObject{{"MobilePhoneNumber", kNumber}}).toJson(),
                        {{"Content-Type", "application/json"}});
    EXPECT_EQ(saved.status, 200) << "one claim is enough: " << saved.headers.value("warning").constData();
}
