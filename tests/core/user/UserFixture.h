#pragma once

#include "core/ORVArchiveClasses.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/AlertView.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

/// Texts in test messages as they read.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace usertest {

inline const QString kEvaEmail = QStringLiteral("eva.lind@brisvane.se");
inline const QString kEvaPassword = QStringLiteral("sommar&Vinter=2024");

/// What reached the callbacks of one user request.
struct Outcome {
    int successCalls = 0;
    int failureCalls = 0;
    std::shared_ptr<ORVUser> user;
    std::optional<kit::Error> error;
    int status = 0;

    bool ended() const { return successCalls + failureCalls > 0; }
    bool waitUntilEnded() {
        return testsupport::waitFor([this] { return ended(); });
    }
    ORVUserManager::UserSuccess success() {
        return [this](const std::shared_ptr<ORVUser>& stored) {
            ++successCalls;
            user = stored;
        };
    }
    ORVUserManager::Failure failure() {
        return [this](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& value) {
            ++failureCalls;
            error = value;
            status = operation.response().statusCode();
        };
    }
};

/// The notifications of one name, as they were posted.
struct Posted {
    explicit Posted(const QString& name) {
        kit::NotificationCenter::defaultCenter().addObserver(
            &observer, name,
            [this](const kit::Notification& notification) { notifications << notification; });
    }
    QObject observer;
    QList<kit::Notification> notifications;
};

/// The shared client pointed at a fresh stand-in that knows Eva, a registered passenger with a
/// card that is about to expire, an invoice account and pay in car.
class UserTest : public testing::Test {
protected:
    void SetUp() override {
        ORVArchiveClasses::registerArchiveClasses();
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        sim::UserAccount eva;
        eva.email = kEvaEmail;
        eva.password = kEvaPassword;
        eva.firstName = QStringLiteral("Eva");
        eva.lastName = QStringLiteral("Lind");
        eva.mobilePhoneNumber = QStringLiteral("+46701234567");
        eva.paymentList = QJsonArray{
            QJsonObject{{"Id", 31},
                        {"Type", "external"},
                        {"Brand", "Visa"},
                        {"LastFour", "4242"},
                        {"Notification",
                         QJsonObject{{"Level", "Warning"}, {"Type", "PaymentExpiration"}, {"DaysLeft", 5}}}},
            QJsonObject{{"Id", 32}, {"Type", "invoice"}, {"Label", "Lind Bygg AB"}},
        };
        eva.defaultPaymentId = 32;
        service.users().addAccount(eva);
    }

    static ORVUserManager& manager() { return ORVUserManager::sharedManager(); }

    /// The last request the service received for `method` and `path`.
    sim::Request received(const QString& method, const QString& path) const {
        const std::optional<sim::Request> request = service.lastRequest(method, path);
        EXPECT_TRUE(request.has_value()) << method.toStdString() << " " << path.toStdString();
        return request.value_or(sim::Request{});
    }

    /// The methods and paths of every request received, in order ("GET user/...").
    QStringList sent() const {
        QStringList lines;
        for (const sim::Request& request : service.requests()) {
            lines << request.method + QLatin1Char(' ') + request.path;
        }
        return lines;
    }

    /// Waits until the client has no request in flight (a request started by a callback
    /// counts as soon as the callback ran).
    static bool waitUntilIdle() {
        return testsupport::waitFor([] { return OrvantaAPIClient::sharedClient().operations().isEmpty(); });
    }

    /// The messages of the alerts shown since the last call, in the order they were shown; each
    /// is closed.
    static QStringList shownAlerts() {
        QStringList messages;
        while (const auto alert = kit::AlertView::visibleAlert()) {
            messages << alert->message();
            QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        }
        return messages;
    }

    /// The stand-in's account of this install's anonymous credentials.
    static sim::UserAccount anonymousAccount() {
        sim::UserAccount account;
        account.email = manager().anonymousUserName();
        account.password = manager().anonymousPassword();
        account.firstName = ORVUser::AnonymousFirstName;
        account.lastName = ORVUser::AnonymousLastName;
        return account;
    }

    /// Signs Eva in through the manager and waits for it.
    std::shared_ptr<ORVUser> signInEva() {
        Outcome outcome;
        manager().authenticateUserWithUsername(kEvaEmail, kEvaPassword, QString(), outcome.success(),
                                               outcome.failure(), QString());
        EXPECT_TRUE(outcome.waitUntilEnded());
        EXPECT_EQ(outcome.successCalls, 1);
        return outcome.user;
    }

    /// Registers the anonymous account through the manager and waits for it.
    std::shared_ptr<ORVUser> registerAnonymous() {
        Outcome outcome;
        manager().registerAnonymousUser(outcome.success(), outcome.failure());
        EXPECT_TRUE(outcome.waitUntilEnded());
        EXPECT_EQ(outcome.successCalls, 1);
        return outcome.user;
    }

    sim::BookingService service;
};

} // namespace usertest
