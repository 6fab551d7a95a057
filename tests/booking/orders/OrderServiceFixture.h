/*
 * Shared gtest fixture and helpers for the order-service tests. OrderServiceTest::SetUp points the
 * shared API client at a sim::BookingService started with listen() that reads the kit clock. It
 * also registers one account with three payment entries, signs that user in, and installs a
 * FakePaymentPlatform as the payment manager's platform and fallback. Tests then call place,
 * reread or refresh; each hands callbacks of a fresh Outcome to the shared ORVOrderManager and
 * blocks in testsupport::waitFor until one of them has run. Posted collects notifications of one
 * name, and sent, hits and orderEvents read back what the service and analytics recorded.
 */
#pragma once

#include "booking/DbOrder.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderManager.h"
#include "booking/ORVTravelInformation.h"
#include "core/ORVAddress.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVPaymentType.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "payments/ORVPaymentManager.h"
#include "payments/service/FakePaymentPlatform.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/services/WebAnalytics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

/// Texts in test messages as they read.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace ordertest {

// Login of the account SetUp registers with the service and signs in; also the owner email most
// tests pass when storing orders.
inline const QString kAnna = QStringLiteral("anna.berg@brisvane.se");
inline const QString kAnnaPassword = QStringLiteral("rosa-Tulpan-7");
/// 10 March 2026, 12:00 GMT.
inline QDateTime tenthOfMarch() {
    // Fixed in UTC, so the instant does not depend on the host's time zone.
    return QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());
}

/// What reached the callbacks of one request of the order service.
struct Outcome {
    // Counts of callback calls; ended() turns true once either is non-zero, so a second call shows
    // only in the counts.
    int successes = 0;
    int failures = 0;
    // HTTP status of a failure; stays 0 on success, and a place failure without a response also
    // leaves 0.
    int status = 0;
    std::optional<kit::HTTPURLResponse> response;
    QJsonValue body;
    std::optional<kit::Error> error;
    QJsonObject order;
    /// The passenger a placed order is for.
    QString owner;
    std::shared_ptr<DbOrder> stored;

    bool ended() const { return successes + failures > 0; }
    // The callbacks capture this, so the Outcome must stay at its address until the request ends;
    // place, reread and refresh wait before returning it by value.
    bool wait() {
        return testsupport::waitFor([this] { return ended(); });
    }
    // Success callback for placeOrderWithOrderInformation: counts the call and keeps the returned
    // order object and owner email.
    ORVOrderManager::PlaceSuccess placed() {
        return [this](const QJsonObject& object, const QString& ownerEmail) {
            ++successes;
            order = object;
            owner = ownerEmail;
        };
    }
    // Keeps the optional response, decoded body and error exactly as handed over; status comes
    // from the response when there is one.
    ORVOrderManager::PlaceFailure placeFailed() {
        return [this](const std::optional<kit::HTTPURLResponse>& head, const QJsonValue& decoded,
                      const std::optional<kit::Error>& value) {
            ++failures;
            response = head;
            status = head ? head->statusCode() : 0;
            body = decoded;
            error = value;
        };
    }
    // Success callback for updateOrder: keeps the DbOrder it was given.
    ORVOrderManager::OrderSuccess read() {
        return [this](const std::shared_ptr<DbOrder>& order) {
            ++successes;
            stored = order;
        };
    }
    // A list refresh reports success without data, so only the count changes.
    ORVOrderManager::Done done() {
        return [this] { ++successes; };
    }
    // Unlike placeFailed, reads the status from the operation's own response; response and body
    // stay unset.
    ORVOrderManager::Failure failed() {
        return [this](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& value) {
            ++failures;
            status = operation.response().statusCode();
            error = value;
        };
    }
};

/// The notifications of one name, as they were posted.
struct Posted {
    // Observation starts here, so only notifications posted after this object exists are
    // collected; the lambda captures this, and the QObject member keeps the type from being
    // copied.
    explicit Posted(const QString& name) {
        kit::NotificationCenter::defaultCenter().addObserver(
            &observer, name,
            [this](const kit::Notification& notification) { notifications << notification; });
    }
    // Its address is the identity under which the observer is registered.
    QObject observer;
    QList<kit::Notification> notifications;
};

// A street-type address in the fixed city; only id, name and number vary per call.
inline std::shared_ptr<ORVAddress> street(qint32 id, qint32 number, const char* name) {
    auto address = std::make_shared<ORVAddress>();
    address->setStreetId(id);
    address->setStreetName(QString::fromUtf8(name));
    address->setStreetNumber(number);
    address->setCity(QStringLiteral("Brisvane"));
    address->setType(QStringLiteral("street"));
    return address;
}

// A null brand leaves the brand as a null QString rather than an empty one.
inline std::shared_ptr<ORVPaymentType> method(qint64 id, const QString& type, const char* brand = nullptr) {
    auto paymentType = std::make_shared<ORVPaymentType>();
    paymentType->setPaymentId(id);
    paymentType->setType(type);
    paymentType->setBrand(brand ? QString::fromUtf8(brand) : QString());
    return paymentType;
}

/// The order service against a stand-in on loopback that shares the kit's virtual clock, with
/// Anna signed in and metered prices: a card of the card processor (31), an invoice (32) and a travel account
/// (33).
class OrderServiceTest : public testing::Test {
protected:
    void SetUp() override {
        ORVArchiveClasses::registerArchiveClasses();
        // Metered orders: a fixed price would have to match the city's price answer.
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            {{"FixedPriceEnabled", false}});
        // The virtual clock is set before the service gets its clock source, so both start from
        // the same now.
        kit::Clock::setNow(tenthOfMarch());
        // The lambda reads kit::Clock on every call, so a later setNow in a test moves the
        // service's time too.
        service.setClock([] { return kit::Clock::now(); });
        // A zero port fails the assert, which returns from SetUp and skips the rest of the setup.
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        sim::UserAccount anna;
        anna.email = kAnna;
        anna.password = kAnnaPassword;
        anna.firstName = QStringLiteral("Anna");
        anna.lastName = QStringLiteral("Berg");
        // Three entries of types external, invoice and travelaccount; tests refer to them by these
        // ids.
        anna.paymentList = QJsonArray{
            QJsonObject{{"Id", 31}, {"Type", "external"}, {"Brand", "Visa"}, {"LastFour", "4242"}},
            QJsonObject{{"Id", 32}, {"Type", "invoice"}, {"Label", "Berg Bygg AB"}},
            QJsonObject{{"Id", 33}, {"Type", "travelaccount"}, {"Label", "Resekonto"}},
        };
        service.users().addAccount(anna);
        signIn(kAnna, kAnnaPassword);
        processor = std::make_shared<FakePaymentPlatform>(QStringLiteral("fake"));
        // Device data the fake processor hands out, given as a JSON text.
        processor->deviceData = QStringLiteral("{\"correlation_id\":\"d-1\"}");
        ORVPaymentManager& payments = ORVPaymentManager::sharedInstance();
        // The same processor is registered under its own UID and also set as the fallback.
        payments.setPlatforms({{processor->UID(), processor}});
        payments.setFallbackPlatform(processor);
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-0000-1"));
    }

    /// Makes `username` the current passenger (a registered one).
    static void signIn(const QString& username, const QString& password) {
        // Persists a non-anonymous user; the first name is the same whatever username is passed.
        ORVUser user;
        user.setUsername(username);
        user.setPassword(password);
        user.setFirstName(QStringLiteral("Anna"));
        user.setIsAnonymous(false);
        ORVUserManager::sharedManager().persistUser(user);
    }

    static ORVOrderManager& orders() { return ORVOrderManager::sharedManager(); }

    /// A bookable draft from Storgatan 3 to Storgatan 12, 245 SEK, paid with `paymentType`.
    static std::shared_ptr<ORVOrderInformation> draft(const std::shared_ptr<ORVPaymentType>& paymentType) {
        auto trip = std::make_shared<ORVTravelInformation>();
        trip->setTravelFrom(street(101, 3, "Storgatan"));
        trip->setTravelTo(street(103, 12, "Storgatan"));
        auto information = ORVOrderInformation::orderInformation();
        information->setTravelInformation(trip);
        information->setPaymentType(paymentType);
        // Total and VAT are set directly here instead of coming from a price answer.
        information->setTotalPrice(245);
        information->setVatAmount(13.87);
        information->setCurrency(QStringLiteral("SEK"));
        return information;
    }

    /// Places `information` and waits for the outcome.
    Outcome place(const std::shared_ptr<ORVOrderInformation>& information) {
        Outcome outcome;
        // The callbacks are handed over before waiting; on a timeout the EXPECT records a failure
        // but the Outcome is still returned, with ended() false.
        orders().placeOrderWithOrderInformation(information, outcome.placed(), outcome.placeFailed());
        EXPECT_TRUE(outcome.wait());
        return outcome;
    }

    /// Re-reads order `id` and waits for the outcome.
    Outcome reread(qint64 id) {
        Outcome outcome;
        // Failures go to failed(), which reads the status from the operation.
        orders().updateOrder(id, outcome.read(), outcome.failed());
        EXPECT_TRUE(outcome.wait());
        return outcome;
    }

    /// Refreshes the list and waits for the outcome.
    Outcome refresh(bool sinceLastOrderOnly) {
        Outcome outcome;
        // Success gives no data, so callers check the store or sent() afterwards.
        orders().refreshOrdersSinceLastOrderOnly(sinceLastOrderOnly, outcome.done(), outcome.failed());
        EXPECT_TRUE(outcome.wait());
        return outcome;
    }

    /// Waits until the client has no request in flight.
    static bool waitUntilIdle() {
        // Idle means the shared client's list of operations is empty.
        return testsupport::waitFor([] { return OrvantaAPIClient::sharedClient().operations().isEmpty(); });
    }

    /// The methods and paths of every request received, in order ("GET booking/1001").
    QStringList sent() const {
        QStringList lines;
        for (const sim::Request& request : service.requests()) {
            // Method and path joined by one space.
            lines << request.method + QLatin1Char(' ') + request.path;
        }
        return lines;
    }

    /// The web-analytics hits of one kind ("transaction", "item"), oldest first.
    static QList<kit::AnalyticsHit> hits(const QString& hitType) {
        // Keeps only hits whose HitType field equals hitType, in recorded order.
        QList<kit::AnalyticsHit> found;
        for (const kit::AnalyticsHit& hit : kit::WebAnalytics::sharedInstance().hits()) {
            if (hit.value(kit::AnalyticsFields::HitType) == hitType) {
                found << hit;
            }
        }
        return found;
    }

    static QList<kit::UsageAnalytics::Event> orderEvents() {
        // Usage-analytics events recorded under the name ORDER.
        return kit::UsageAnalytics::sharedInstance().events(QStringLiteral("ORDER"));
    }

    // gtest builds a fresh fixture for each test, so every test gets its own service and request
    // log.
    sim::BookingService service;
    // Kept so tests can change the fake processor after SetUp.
    std::shared_ptr<FakePaymentPlatform> processor;
};

} // namespace ordertest
