// A passenger who has not proved their mobile number is refused their orders as the service
// refuses them ("requiresuserverification"), but for one paid in the car when that needs no proof;
// the demo account of a number not yet proved books once a code has been checked in a request it
// signed, and keeps that proof across a restart on its state file.
#include "SimClient.h"
#include "SimProcess.h"

#include "sim/BookingService.h"
#include "sim/DemoAccounts.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kUnproved = sim::DemoAccounts::unprovedNumberHolder().email;
const QString kNumber = sim::DemoAccounts::unprovedNumberHolder().mobilePhoneNumber;
const qint64 kInvoice = 7901;
const QMap<QByteArray, QByteArray> kJson{{"Content-Type", "application/json"}};

QJsonObject street(int id, int number) {
    return QJsonObject{{"Id", id}, {"StreetNumber", number}, {"DisplayName", "Storgatan"}};
}

/// An order for now across the stand-in's city, paid with `paymentId` (0: in the car).
QJsonObject order(const QString& token, qint64 paymentId) {
    return QJsonObject{{"From", street(101, 3)},
                       {"To", street(103, 12)},
                       {"CollisionToken", token},
                       {"PaymentId", paymentId},
                       {"PriceType", "metered"}};
}

/// A client of a stand-in that signs every request as `passenger`, with the application's envelope.
class Passenger {
public:
    Passenger(const QUrl& baseUrl, const QString& passenger, const QString& password)
        : m_client(baseUrl), m_passenger(passenger), m_password(password) {}

    simtest::Response post(const QString& path, const QJsonObject& body) {
        QUrlQuery query;
        query.addQueryItem("apiKey", "brisvane-stage-key");
        query.addQueryItem("deviceos", "ios");
        query.addQueryItem("u", QString::fromLatin1(QUrl::toPercentEncoding(m_passenger)));
        query.addQueryItem("pw", QString::fromLatin1(QUrl::toPercentEncoding(m_password)));
        return m_client.exchange("POST", path + "?" + query.query(QUrl::FullyEncoded),
                                 QJsonDocument(body).toJson(), kJson);
    }
    simtest::Response book(const QString& token, qint64 paymentId) {
        return post("booking", order(token, paymentId));
    }
    simtest::Response checkCode(const QString& code) {
        return post("userverification", {{"PhoneNumber", kNumber}, {"Code", code}});
    }

private:
    simtest::HttpClient m_client;
    QString m_passenger;
    QString m_password;
};

} // namespace

// Which orders wait for the proof: every one of the passenger whose number is not yet proved but
// one paid in the car, while paying in the car needs no proof; another passenger's never.
TEST(NumberProof, OnlyAPassengerWhoseNumberIsNotYetProvedWaitsForTheProof) {
    const struct {
        const char* name;
        QString passenger;
        qint64 paymentId;
        bool payInCarNeedsProof;
        int status;
    } cases[] = {
        {"not yet proved, by invoice", kUnproved, kInvoice, false, 403},
        {"not yet proved, in the car", kUnproved, 0, false, 200},
        {"not yet proved, in the car, which needs the proof too", kUnproved, 0, true, 403},
        {"the company traveller, by invoice", sim::DemoAccounts::companyTraveller().email, 7101, true, 200},
        {"the holder of every method, in the car", sim::DemoAccounts::everyMethodHolder().email, 0, true,
         200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::BookingService service;
        sim::DemoAccounts::addUntaken(service.users());
        service.phoneVerification().setPayInCarRequiresVerification(c.payInCarNeedsProof);
        ASSERT_NE(service.listen(0), 0);
        Passenger passenger(service.baseUrl(), c.passenger, QStringLiteral("brisvane1"));

        const simtest::Response answer = passenger.book(QStringLiteral("t-1"), c.paymentId);
        EXPECT_EQ(answer.status, c.status) << answer.body.toStdString();
        EXPECT_EQ(answer.headers.value("warning"), c.status == 403 ? "requiresuserverification" : "");
        EXPECT_EQ(service.orders().count(), c.status == 200 ? 1 : 0);
    }
}

// The demo account of a number not yet proved, in the stand-in as the run command starts it: its
// booking is refused; the code is sent (its console tells the code and the number), a wrong code
// proves nothing, the right one does, and the booking goes, also after a restart on its state file.
TEST(NumberProof, TheDemoAccountOfANumberNotYetProvedBooksOnceItsCodeIsChecked) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const QString state = QDir(testsupport::dataRoot()).filePath(QStringLiteral("state.json"));
    {
        simtest::SimProcess first;
        ASSERT_TRUE(first.start({QStringLiteral("--state"), state}));
        Passenger nora(first.baseUrl(), kUnproved, QStringLiteral("brisvane1"));
        const simtest::Response refused = nora.book(QStringLiteral("t-1"), kInvoice);
        EXPECT_EQ(refused.status, 403);
        EXPECT_EQ(refused.headers.value("warning"), "requiresuserverification");

        ASSERT_EQ(nora.post("userverification", {{"PhoneNumber", kNumber}}).status, 200);
        EXPECT_TRUE(testsupport::waitFor([&] {
            return first.console().contains("SMS code 1234 sent to " + kNumber);
        })) << first.console().toStdString();
        EXPECT_EQ(nora.checkCode(QStringLiteral("4321")).headers.value("warning"), "invalidcode");
        EXPECT_EQ(nora.book(QStringLiteral("t-2"), kInvoice).status, 403) << "a wrong code proves nothing";
        ASSERT_EQ(nora.checkCode(QStringLiteral("1234")).status, 200);
        const simtest::Response booked = nora.book(QStringLiteral("t-3"), kInvoice);
        EXPECT_EQ(booked.status, 200) << booked.headers.value("warning").toStdString();
        ASSERT_TRUE(first.stop(SIGTERM));
    }

    simtest::SimProcess second;
    ASSERT_TRUE(second.start({QStringLiteral("--state"), state}));
    Passenger nora(second.baseUrl(), kUnproved, QStringLiteral("brisvane1"));
    const simtest::Response booked = nora.book(QStringLiteral("t-4"), kInvoice);
    EXPECT_EQ(booked.status, 200) << "the proof is kept: " << booked.headers.value("warning").toStdString();
}
