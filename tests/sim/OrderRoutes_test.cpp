/*
 * Tests the booking service's order routes over loopback HTTP: reading a stored order, placing,
 * listing, cancelling, and an order's vehicle event. One plain test adds an order straight to the
 * store. The OrderLife fixture fixes the kit's virtual clock, points the service's clock at it,
 * turns the envelope check off and listens on a free port. Tests then move time with
 * testsupport::advance and move an order's status with service.orders().advance. Most tests check
 * both the HTTP answer and the service's own order store, so a refused request must also leave the
 * order count unchanged.
 */
#include "SimClient.h"

#include "kit/foundation/Clock.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <functional>
#include <optional>

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

// An order added straight to the store is read back by id; an unknown id, a missing passenger and
// an id that is not a number are each refused.
TEST(OrderRoutes, AnswerAStoredOrderToASignedPassengerOnly) {
    sim::BookingService service;
    // With the envelope check off, these requests carry only the passenger's "u" item and still
    // succeed.
    service.envelope().setEnforced(false);
    // listen(0) takes any free port; the test treats a returned 0 as failure.
    ASSERT_NE(service.listen(0), 0);
    simtest::HttpClient client(service.baseUrl());
    service.orders().add(QJsonObject{{"OrderId", 4711}, {"Status", "completed"}});

    const auto stored = client.exchange("GET", "booking/4711?u=anna");
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(stored.body).object().value("Status").toString(), "completed");

    const auto unknown = client.exchange("GET", "booking/4712?u=anna");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_FALSE(QJsonDocument::fromJson(unknown.body).object().value("Message").toString().isEmpty());

    // Without "u" the answer is 401 even for an order that exists.
    EXPECT_EQ(client.exchange("GET", "booking/4711").status, 401);
    // An id that is not a number is answered like an unknown order, 404, not as a malformed
    // request.
    EXPECT_EQ(client.exchange("GET", "booking/abc?u=anna").status, 404);
}

namespace {

// Already percent-encoded query items ("@" as %40), pasted into URLs as they stand.
constexpr char Anna[] = "u=anna%40example.se";
constexpr char Bert[] = "u=bert%40example.se";

QJsonObject street(int id, int number) {
    return QJsonObject{{"Id", id}, {"StreetNumber", number}, {"DisplayName", "Storgatan"}};
}

// A metered order paid in the car (PaymentId 0, "paycash"); tests pass each case's name as the
// token so every case places its own order.
QJsonObject orderBody(const QString& token) {
    return QJsonObject{{"From", street(101, 3)}, {"To", street(103, 12)},        {"CollisionToken", token},
                       {"PaymentId", 0},         {"PaymentTypeType", "paycash"}, {"PriceType", "metered"}};
}

QByteArray bytes(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A body that is not a JSON object, such as an empty one or an array, gives an empty object, so
// later lookups fall back to defaults such as OrderId 0.
QJsonObject object(const simtest::Response& response) {
    return QJsonDocument::fromJson(response.body).object();
}

/// A stand-in on loopback that reads the kit's virtual clock.
class OrderLife : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is set before the service reads it, and the service's clock lambda reads
        // kit::Clock::now on every call, so later advances move the service's time too.
        kit::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
        service.envelope().setEnforced(false);
        service.setClock([] { return kit::Clock::now(); });
        ASSERT_NE(service.listen(0), 0);
        // The client is held in an optional because the base URL, and its port, exist only once
        // listen has succeeded.
        m_client.emplace(service.baseUrl());
    }

    simtest::Response place(const QJsonObject& body, const char* passenger = Anna) {
        return client().exchange("POST", QStringLiteral("booking?%1").arg(QLatin1String(passenger)),
                                 bytes(body), {{"Content-Type", "application/json"}});
    }
    // Yields 0 when the order is refused, since the answer then has no OrderId.
    qint64 placeId(const QString& token, const char* passenger = Anna) {
        return object(place(orderBody(token), passenger)).value("OrderId").toInteger();
    }
    QJsonObject read(qint64 id, const char* passenger = Anna) {
        return object(
            client().exchange("GET", QStringLiteral("booking/%1?%2").arg(id).arg(QLatin1String(passenger))));
    }
    // Always signed as Anna, so only Anna's orders are shown to have a car.
    simtest::Response vehicle(qint64 id) {
        return client().exchange("GET",
                                 QStringLiteral("vehicleevent/%1?%2").arg(id).arg(QLatin1String(Anna)));
    }
    simtest::Response cancel(qint64 id, const char* passenger = Anna) {
        return client().exchange("DELETE",
                                 QStringLiteral("booking/%1?%2").arg(id).arg(QLatin1String(passenger)));
    }
    /// The orders GET "booking" answers.
    QJsonArray listedOrders(const QByteArray& since = {}, const char* passenger = Anna) {
        QMap<QByteArray, QByteArray> headers;
        // An empty `since` sends no If-Modified-Since header, which asks for every order of the
        // passenger.
        if (!since.isEmpty()) {
            headers.insert("If-Modified-Since", since);
        }
        const auto response =
            client().exchange("GET", QStringLiteral("booking?%1").arg(QLatin1String(passenger)), {}, headers);
        // A body that is not an array gives an empty list.
        return QJsonDocument::fromJson(response.body).array();
    }
    // Ids in the order the service lists them, so comparisons also check that order.
    QList<qint64> listed(const QByteArray& since, const char* passenger = Anna) {
        QList<qint64> ids;
        for (const QJsonValue& order : listedOrders(since, passenger)) {
            ids.append(order.toObject().value("OrderId").toInteger());
        }
        return ids;
    }

    // Valid only after SetUp has emplaced the client.
    simtest::HttpClient& client() { return *m_client; }

    sim::BookingService service;
    std::optional<simtest::HttpClient> m_client;
};

// A whole-second date-time with an explicit ±hh:mm offset; "Z" and fractional seconds do not
// match.
const QRegularExpression
    withOffset(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"));

} // namespace

// An order's whole life: placed as pending, then each orders().advance moves it one step, through
// underway and withCustomer to completed.
TEST_F(OrderLife, AnOrderRunsFromPendingToCompletedWithTheCarDrivingToThePickup) {
    const qint64 id = placeId("t-1");
    // On a fresh service the first order gets id 1001.
    EXPECT_EQ(id, 1001);
    QJsonObject order = read(id);
    EXPECT_EQ(order.value("Status").toString(), "pending");
    EXPECT_TRUE(order.value("CanCancel").toBool());
    for (const char* key : {"OrderDate", "PickupTime", "DestinationTime"}) {
        EXPECT_TRUE(withOffset.match(order.value(QLatin1String(key)).toString()).hasMatch()) << key;
    }
    for (const char* key : {"From", "To"}) {
        EXPECT_FALSE(order.value(QLatin1String(key)).toObject().value("Type").toString().isEmpty()) << key;
    }
    // Before a car is assigned, the vehicle event has no fields.
    EXPECT_EQ(object(vehicle(id)), QJsonObject());

    ASSERT_TRUE(service.orders().advance(id));
    order = read(id);
    EXPECT_EQ(order.value("Status").toString(), "underway");
    const QJsonArray companies = order.value("DeliveryCompanyInformation").toArray();
    ASSERT_EQ(companies.size(), 1);
    const QString vehicleId = companies.first().toObject().value("VehicleId").toString();
    // The order gives VehicleId as a string of digits while the vehicle event gives it as a
    // number; the next lines check that both name the same car.
    EXPECT_TRUE(QRegularExpression("^\\d+$").match(vehicleId).hasMatch()) << vehicleId.toStdString();
    const QJsonObject start = object(vehicle(id));
    EXPECT_EQ(start.value("VehicleId").toInteger(), vehicleId.toLongLong());
    const qint64 eta = start.value("VehicleETA").toInteger();
    // More than 30 seconds away, so advancing 30 seconds lowers the ETA by exactly 30 without
    // reaching 0: an ETA of 300 becomes 270.
    ASSERT_GT(eta, 30);

    testsupport::advance(30);
    const QJsonObject later = object(vehicle(id));
    EXPECT_EQ(later.value("VehicleETA").toInteger(), eta - 30);
    EXPECT_NE(later.value("Latitude").toDouble(), start.value("Latitude").toDouble());
    // The order itself reports the same falling ETA as the vehicle event.
    EXPECT_EQ(read(id).value("VehicleETA").toInteger(), eta - 30);

    ASSERT_TRUE(service.orders().advance(id));
    EXPECT_EQ(read(id).value("Status").toString(), "withCustomer");
    // Once the car is with the customer its ETA is 0.
    EXPECT_EQ(object(vehicle(id)).value("VehicleETA").toInteger(), 0);
    ASSERT_TRUE(service.orders().advance(id));
    EXPECT_EQ(read(id).value("Status").toString(), "completed");
    // A completed order, and an id never placed, cannot be advanced.
    EXPECT_FALSE(service.orders().advance(id));
    EXPECT_FALSE(service.orders().advance(4242));
}

// Cancelling works while pending, underway or searchingNewCab; it is refused with 406 once the car
// is with the customer, after completion and at noShow.
TEST_F(OrderLife, CancellingIsAllowedUntilTheCarIsWithTheCustomer) {
    struct Case {
        int steps;
        const char* status;
        int expected;
    };
    const Case cases[] = {{0, nullptr, 200}, {1, nullptr, 200},  {2, nullptr, 406},
                          {3, nullptr, 406}, {0, "noShow", 406}, {0, "searchingNewCab", 200}};
    // A new token for each case, since reusing one within the half hour would return the same
    // order.
    int token = 0;
    for (const Case& c : cases) {
        const qint64 id = placeId(QStringLiteral("c-%1").arg(token++));
        for (int step = 0; step < c.steps; ++step) {
            service.orders().advance(id);
        }
        if (c.status) {
            // Sets a status that advance never reaches.
            service.orders().setStatus(id, c.status);
        }
        // Kept so a refused cancel can be shown to leave the status unchanged.
        const QString before = read(id).value("Status").toString();
        const auto response = cancel(id);
        EXPECT_EQ(response.status, c.expected) << before.toStdString();
        if (c.expected == 200) {
            EXPECT_EQ(read(id).value("Status").toString(), "deleted");
            // A deleted order is past the point where cancelling is allowed.
            EXPECT_EQ(cancel(id).status, 406) << "a cancelled order cannot be cancelled again";
        } else {
            EXPECT_FALSE(object(response).value("Message").toString().isEmpty());
            EXPECT_EQ(read(id).value("Status").toString(), before);
        }
    }
}

// Another passenger's order is answered exactly like an unknown id, 404, on every route, and his
// list is empty; without "u" listing and placing are 401.
TEST_F(OrderLife, AnotherPassengersOrderIsUnknown) {
    const qint64 id = placeId("mine");
    EXPECT_EQ(client().exchange("GET", QStringLiteral("booking/%1?%2").arg(id).arg(Bert)).status, 404);
    EXPECT_EQ(client().exchange("GET", QStringLiteral("vehicleevent/%1?%2").arg(id).arg(Bert)).status, 404);
    EXPECT_EQ(cancel(id, Bert).status, 404);
    EXPECT_EQ(read(id).value("Status").toString(), "pending");
    EXPECT_TRUE(listed({}, Bert).isEmpty());
    EXPECT_EQ(listed({}), QList<qint64>{id});
    EXPECT_EQ(client().exchange("GET", "booking").status, 401);
    EXPECT_EQ(client()
                  .exchange("POST", "booking", bytes(orderBody("x")), {{"Content-Type", "application/json"}})
                  .status,
              401);
}

// A repeated token within 1800 seconds of the first placing returns the first order; tokens are
// kept per passenger, so Bert's "same" makes a second order.
TEST_F(OrderLife, TheSameTokenWithinHalfAnHourPlacesOneOrder) {
    const qint64 first = placeId("same");
    EXPECT_EQ(placeId("same"), first);
    EXPECT_EQ(service.orders().count(), 1);
    EXPECT_NE(placeId("same", Bert), first) << "tokens are the passenger's own";
    testsupport::advance(1799);
    // At 1799 seconds the repeat still matches; at 1801 it does not, so the repeat at 1799 did not
    // extend the window. The count of 3 is Anna's two orders plus Bert's.
    EXPECT_EQ(placeId("same"), first);
    testsupport::advance(2);
    const qint64 again = placeId("same");
    EXPECT_NE(again, first);
    EXPECT_EQ(service.orders().count(), 3);
}

// `start` is the first placing and the second order is placed at start+100. A header at start+50
// lists only the second. Advancing the first at start+200 changes it, so start+150 lists only the
// first and start+250 lists none. An unreadable or missing header lists both in id order.
TEST_F(OrderLife, TheListHoldsTheOrdersChangedSinceTheHeader) {
    const qint64 first = placeId("a");
    testsupport::advance(100);
    const qint64 second = placeId("b");
    const QDateTime start = kit::Clock::now().addSecs(-100);
    auto httpDate = [](const QDateTime& time) {
        // The C locale keeps English day and month names in the HTTP date whatever the system
        // locale is.
        return QLocale::c().toString(time.toUTC(), "ddd, dd MMM yyyy HH:mm:ss 'GMT'").toLatin1();
    };
    EXPECT_EQ(listed(httpDate(start.addSecs(50))), QList<qint64>{second});
    testsupport::advance(100);
    service.orders().advance(first);
    EXPECT_EQ(listed(httpDate(start.addSecs(150))), QList<qint64>{first});
    EXPECT_TRUE(listed(httpDate(start.addSecs(250))).isEmpty());
    EXPECT_EQ(listed("not a date"), (QList<qint64>{first, second}));
    EXPECT_EQ(listed({}), (QList<qint64>{first, second}));
}

// Each malformed body is refused with 400 and a message. None of them is stored, and none uses up
// an order id.
TEST_F(OrderLife, MalformedOrdersAre400WithAMessage) {
    struct Case {
        const char* name;
        std::function<void(QJsonObject&)> change;
    };
    const Case cases[] = {
        {"no token", [](QJsonObject& b) { b.remove("CollisionToken"); }},
        {"numeric token", [](QJsonObject& b) { b.insert("CollisionToken", 7); }},
        {"empty token", [](QJsonObject& b) { b.insert("CollisionToken", ""); }},
        {"no pickup", [](QJsonObject& b) { b.remove("From"); }},
        {"unknown pickup",
         [](QJsonObject& b) {
             // A pickup with no Id is refused.
             b.insert("From", QJsonObject{{"DisplayName", "Nowhere"}});
         }},
        {"unknown destination",
         [](QJsonObject& b) {
             // A destination whose Id is not a place the service knows is refused.
             b.insert("To", QJsonObject{{"Id", 1}});
         }},
        {"text via", [](QJsonObject& b) { b.insert("Via", "Storgatan 3"); }},
        {"text payment id", [](QJsonObject& b) { b.insert("PaymentId", "0"); }},
        {"foreign payment id", [](QJsonObject& b) { b.insert("PaymentId", 501); }},
        {"attributes not a list", [](QJsonObject& b) { b.insert("OrderAttributes", "StationWagon"); }},
        {"first name a flag", [](QJsonObject& b) { b.insert("FirstName", true); }},
        {"numeric last name", [](QJsonObject& b) { b.insert("LastName", 7); }},
        {"numeric mobile number", [](QJsonObject& b) { b.insert("MobilePhoneNumber", 46701234567.0); }},
        {"custom fields a list", [](QJsonObject& b) { b.insert("FieldList", QJsonArray{"4711"}); }},
    };
    for (const Case& c : cases) {
        // The case name is the token, so a case that was wrongly accepted cannot hide a later one.
        QJsonObject body = orderBody(c.name);
        c.change(body);
        const auto response = place(body);
        EXPECT_EQ(response.status, 400) << c.name;
        EXPECT_FALSE(object(response).value("Message").toString().isEmpty()) << c.name;
    }
    const auto notAnObject = client().exchange("POST", QStringLiteral("booking?%1").arg(Anna), "[1]",
                                               {{"Content-Type", "application/json"}});
    EXPECT_EQ(notAnObject.status, 400);
    EXPECT_EQ(service.orders().count(), 0);
    // Still 1001, so the refused orders took no ids.
    EXPECT_EQ(placeId("fine"), 1001);
}

// A fixed ExpectedPrice that differs from the current quote is refused with 409 and
// PriceHasChanged, and the answer carries the current TotalAmount; the exact quote is accepted.
TEST_F(OrderLife, AFixedPriceThatChangedIs409WithTheNewPrice) {
    const QJsonObject priced =
        object(client().exchange("POST", QStringLiteral("tripcalculation?%1").arg(Anna),
                                 bytes(orderBody("p")), {{"Content-Type", "application/json"}}));
    const double total = priced.value("TotalAmount").toDouble();
    ASSERT_GT(total, 0);
    QJsonObject body = orderBody("fixed");
    body.insert("PriceType", "fixed");
    body.insert("ExpectedPrice", total + 1);
    const auto changed = place(body);
    EXPECT_EQ(changed.status, 409);
    EXPECT_EQ(changed.headers.value("warning"), "PriceHasChanged");
    EXPECT_EQ(object(changed).value("TotalAmount").toDouble(), total);
    EXPECT_EQ(service.orders().count(), 0);
    body.insert("ExpectedPrice", total);
    EXPECT_EQ(place(body).status, 200);
}

// A fixed price is checked against the price of the chosen payment: the first promotion's lower
// price for Anna's cards, and the undiscounted total in the car or by invoice. Ids 77 and 78 are
// both cards; 78's brand is written in another letter case and still gets the card price.
TEST_F(OrderLife, AFixedPriceIsThePriceOfThePaymentMethodCardPromotionIncluded) {
    sim::UserAccount anna;
    anna.email = "anna@example.se";
    anna.password = "secret";
    anna.paymentList = QJsonArray{
        QJsonObject{{"Id", 77}, {"Type", "external"}, {"Brand", "Visa"}, {"LastFour", "4242"}},
        QJsonObject{{"Id", 78}, {"Type", "external"}, {"Brand", "mastercard"}, {"LastFour", "5454"}},
        QJsonObject{{"Id", 79}, {"Type", "invoice"}, {"Label", "Ek Bygg AB"}}};
    service.users().addAccount(anna);
    const QJsonObject priced =
        object(client().exchange("POST", QStringLiteral("tripcalculation?%1").arg(Anna),
                                 bytes(orderBody("p")), {{"Content-Type", "application/json"}}));
    const double total = priced.value("TotalAmount").toDouble();
    const double byCard =
        priced.value("Promotions").toArray().first().toObject().value("TotalAmount").toDouble();
    ASSERT_GT(byCard, 0);
    ASSERT_LT(byCard, total);

    struct Case {
        const char* name;
        qint64 paymentId;
        double expected;
        double applies;
    };
    const Case cases[] = {
        {"a card at the promotion price", 77, byCard, byCard},
        {"a card of the brand in another letter case", 78, byCard, byCard},
        {"a card at the undiscounted price", 77, total, byCard},
        {"a card at a price of neither", 77, byCard + 1, byCard},
        {"pay in car at the undiscounted price", 0, total, total},
        {"pay in car at the promotion price", 0, byCard, total},
        {"an invoice at the undiscounted price", 79, total, total},
        {"an invoice at the promotion price", 79, byCard, total},
    };
    for (const Case& c : cases) {
        QJsonObject body = orderBody(QLatin1String(c.name));
        body.insert("PaymentId", c.paymentId);
        body.insert("PriceType", "fixed");
        body.insert("ExpectedPrice", c.expected);
        const auto response = place(body);
        // Accepted only when the expected price is the one that applies, and the stored Price is
        // that price. Cases 1, 2, 5 and 7 pass, which gives the final count of 4.
        if (c.expected == c.applies) {
            ASSERT_EQ(response.status, 200) << c.name;
            EXPECT_EQ(read(object(response).value("OrderId").toInteger()).value("Price").toDouble(),
                      c.applies)
                << c.name;
            continue;
        }
        EXPECT_EQ(response.status, 409) << c.name;
        EXPECT_EQ(response.headers.value("warning"), "PriceHasChanged") << c.name;
        const QJsonObject answer = object(response);
        EXPECT_EQ(answer.value("TotalAmount").toDouble(), total) << c.name;
        // A refused order answers the quote's total and its Promotions unchanged.
        EXPECT_EQ(answer.value("Promotions"), priced.value("Promotions")) << c.name << ": the card's price";
    }
    EXPECT_EQ(service.orders().count(), 4);
}

// A PaymentId from the passenger's own list is recorded; PaymentId 0 records "paycash" until the
// account's canPayInCar is turned off, after which it is 400.
TEST_F(OrderLife, APassengerPaysWithOwnMethodsOrInTheCarWhenAllowed) {
    sim::UserAccount anna;
    anna.email = "anna@example.se";
    anna.password = "secret";
    anna.paymentList = QJsonArray{QJsonObject{{"Id", 77}, {"Type", "external"}, {"LastFour", "1111"}}};
    service.users().addAccount(anna);
    QJsonObject body = orderBody("card");
    body.insert("PaymentId", 77);
    const qint64 id = object(place(body)).value("OrderId").toInteger();
    EXPECT_EQ(read(id).value("PaymentType").toObject().value("Id").toInteger(), 77);
    EXPECT_EQ(read(placeId("cash")).value("PaymentType").toObject().value("Type").toString(), "paycash");

    service.users().account("anna@example.se")->canPayInCar = false;
    EXPECT_EQ(place(orderBody("cash-refused")).status, 400);
}

// Times are sent in the city's zone to the minute, with no offset. The stored order answers them
// with seconds and the offset, shown here as +01:00.
TEST_F(OrderLife, ABookingByArrivalTimeKeepsTheArrivalAskedFor) {
    // The application sends the times of its price answer, to the minute.
    const QString arrival = QStringLiteral("2026-03-10 18:00");
    const QJsonObject trip{{"From", street(101, 3)}, {"To", street(103, 12)}, {"DestinationTime", arrival}};
    const QDateTime pickup = sim::ServiceTime::readIso8601(
        service.city().price(trip, kit::Clock::now())->value("PickupTime").toString());
    // The pickup has whole minutes, so cutting it to the minute loses nothing and the quote still
    // matches.
    EXPECT_EQ(pickup.time().second(), 0) << "trips are planned in whole minutes";
    const QString pickupToTheMinute =
        pickup.toTimeZone(service.city().time().zone()).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QJsonObject body = orderBody("t-arrival");
    body.insert("PickupTime", pickupToTheMinute);
    body.insert("DestinationTime", arrival);

    const QJsonObject order = read(object(place(body)).value("OrderId").toInteger());
    EXPECT_EQ(order.value("DestinationTime").toString().toStdString(), "2026-03-10T18:00:00+01:00");
    EXPECT_EQ(order.value("PickupTime").toString(),
              QString(pickupToTheMinute).replace(' ', 'T') + ":00+01:00");

    // Without an arrival asked for, the arrival is the trip's from its pickup.
    body.remove("DestinationTime");
    // A new token, or the same order would come back.
    body.insert("CollisionToken", "t-pickup");
    const QJsonObject byPickup = read(object(place(body)).value("OrderId").toInteger());
    // Without an asked-for arrival, the stored arrival equals the ArrivalTime the city quotes for
    // the same body.
    EXPECT_EQ(byPickup.value("DestinationTime").toString().toStdString(),
              service.city().price(body, kit::Clock::now())->value("ArrivalTime").toString().toStdString());
}

// The traveller and custom fields come back exactly as sent, in the order, in the list and after
// cancelling; a key that was not sent must be absent.
TEST_F(OrderLife, AnOrderAnswersTheTravellerAndCustomFieldsExactlyAsItsBodyCarriedThem) {
    const QJsonObject traveller{{"FirstName", "Åsa"},
                                {"LastName", "af Berg Lind"},
                                {"MobilePhoneNumber", "+46701234567"},
                                {"FieldList", QJsonObject{{"17", "4711"}, {"18", "Projekt 9 "}}}};
    struct Case {
        const char* name;
        QJsonObject sent;
    };
    const Case cases[] = {
        {"a traveller and a cost centre", traveller},
        {"custom fields all left empty", QJsonObject{{"FieldList", QJsonObject{}}}},
        {"a first name alone", QJsonObject{{"FirstName", "Bo"}}},
        {"none of them", QJsonObject{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject body = orderBody(QLatin1String(c.name));
        for (auto sent = c.sent.begin(); sent != c.sent.end(); ++sent) {
            body.insert(sent.key(), sent.value());
        }
        const qint64 id = object(place(body)).value("OrderId").toInteger();
        ASSERT_GT(id, 0);
        // The traveller's and custom fields' keys the answer holds, with their values.
        const auto answersAsSent = [&](const QJsonObject& answer, const char* where) {
            QJsonObject answered;
            for (const QString& key : traveller.keys()) {
                if (answer.contains(key)) {
                    answered.insert(key, answer.value(key));
                }
            }
            EXPECT_EQ(bytes(answered).toStdString(), bytes(c.sent).toStdString()) << where;
        };
        answersAsSent(read(id), "the order");
        const QJsonArray orders = listedOrders();
        const auto inList = std::find_if(orders.begin(), orders.end(), [id](const QJsonValue& order) {
            return order.toObject().value("OrderId").toInteger() == id;
        });
        ASSERT_NE(inList, orders.end());
        answersAsSent(inList->toObject(), "the list");
        // One advance makes it underway, which may still be cancelled.
        ASSERT_TRUE(service.orders().advance(id));
        ASSERT_EQ(cancel(id).status, 200);
        answersAsSent(read(id), "the cancelled order");
    }
}
