// Address search, the address at a position, street numbers, the price and the closest car.
#include "core/user/UserFixture.h"

#include "booking/ORVOrderInformation.h"
#include "core/ORVAddress.h"

using namespace usertest;

namespace {

/// What reached the callbacks of one request.
struct Calls {
    // Either counter above zero makes ended() true, so a request that called back twice still
    // reads as ended once and the tests then compare the exact counts.
    int succeeded = 0;
    int failed = 0;
    // Holds the last success payload, but only for the kinds whose success callback passes one
    // (addresses and vehicles); for the others it stays an undefined QJsonValue.
    QJsonValue reply;
    // Set only through failure(), from the operation's response; it stays 0 for the vehicles kind,
    // whose failure callback receives no operation.
    int status = 0;

    bool ended() const { return succeeded + failed > 0; }
    void failure(kit::HTTPRequestOperation& operation) {
        ++failed;
        status = operation.response().statusCode();
    }
};

// Adds helpers that build addresses and an order from the simulated city's search results, and
// start() sends one request of a named kind with its outcome counted in a Calls.
class BookingFormRequests : public UserTest {
protected:
    // All requests here go through the one shared client, so two starts of the same kind meet in
    // the same object; the superseding tests below depend on that.
    static OrvantaAPIClient& client() { return OrvantaAPIClient::sharedClient(); }

    // Takes the first hit of a street search in the simulated city and overrides its street
    // number; indexing [0] requires the search to return at least one hit.
    std::shared_ptr<ORVAddress> storgatan(int number) const {
        auto address = ORVAddress::addressFromJsonDictionary(
            service.city().search("Storgatan", std::nullopt)[0].toObject());
        address->setStreetNumber(number);
        return address;
    }

    // The order runs from number 3 of that street to the first airport hit; the price tests send
    // it, and its two addresses come back in the request body as From and To.
    std::shared_ptr<ORVOrderInformation> tripToTheAirport() const {
        auto order = std::make_shared<ORVOrderInformation>();
        order->travelInformation()->setTravelFrom(storgatan(3));
        order->travelInformation()->setTravelTo(ORVAddress::addressFromJsonDictionary(
            service.city().search("Vallby flygplats", std::nullopt)[0].toObject()));
        return order;
    }

    /// Starts one request of `kind` whose outcome goes to `calls`.
    void start(const QString& kind, Calls& calls) {
        // Shared by the three kinds whose failure callback passes the operation, so their HTTP
        // status ends up in calls.status.
        const auto failure = [&calls](kit::HTTPRequestOperation& operation,
                                      const std::optional<kit::Error>&) { calls.failure(operation); };
        // Each kind string is also the path the service is scripted and counted under, so a test
        // can use the same value for both.
        if (kind == "addresses") {
            client().searchAddressesWithQuery(
                "storgatan", nullptr, QGeoCoordinate(),
                [&calls](const QJsonValue& reply) {
                    ++calls.succeeded;
                    calls.reply = reply;
                },
                failure);
        } else if (kind == "streetnumbers") {
            // This "streetnumbers" kind is the POST that turns a coordinate into an address, not
            // the GET of a street's numbers used in StreetNumbersOfAStreet.
            client().closestAddressToCoordinate(
                QGeoCoordinate(59.85, 17.63),
                [&calls](const std::shared_ptr<ORVAddress>&) { ++calls.succeeded; }, failure);
        } else if (kind == "tripcalculation") {
            client().tripCalculationForOrderInformation(
                tripToTheAirport(), [&calls] { ++calls.succeeded; }, failure);
        } else {
            // Every kind not named above ends here, in practice "vehicles"; its failure callback
            // takes only the error, so it counts the failure without a status.
            client().closestVehiclesInformationForAdress(
                *storgatan(3),
                [&calls](const QJsonObject& reply) {
                    ++calls.succeeded;
                    calls.reply = reply;
                },
                [&calls](const std::optional<kit::Error>&) { ++calls.failed; });
        }
    }
};

// For each kind, the first request is held unanswered and a second of the same kind is started;
// the second must succeed and the first must call neither of its callbacks.
TEST_F(BookingFormRequests, EachKindCancelsItsPredecessor) {
    signInEva();
    for (const QString kind : {"addresses", "streetnumbers", "tripcalculation", "vehicles"}) {
        SCOPED_TRACE(kind.toStdString());
        // Only one hold is scripted, used by the first request; the second gets the service's
        // usual answer, which is why it is expected to succeed.
        service.script("POST", kind, sim::Reply::hold());
        Calls first;
        Calls second;
        start(kind, first);
        // Waiting until the first request reached the service makes sure the second overtakes one
        // already in flight rather than one still being prepared.
        ASSERT_TRUE(testsupport::waitFor([&] { return service.requests("POST", kind).size() == 1; }));
        start(kind, second);
        ASSERT_TRUE(testsupport::waitFor([&] { return second.ended(); }));
        // Letting all work settle gives a late callback of the first request its chance to run
        // before first.ended() is checked.
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(second.succeeded, 1);
        EXPECT_FALSE(first.ended()) << "a superseded request calls neither callback";
        // Clearing scripts and the request log keeps the next kind's count of received requests
        // starting at zero, with no hold left over.
        service.clearScripts();
        service.clearRequests();
    }
}

// Three price requests arrive in order: the screen's, another caller's, then the screen's again.
// The first two are held and only the third gets the case's reply, yet the overtaking caller is
// expected to end with that reply's outcome while the screen's first ask stays silent.
TEST_F(BookingFormRequests, APriceOvertakenByAnotherCallersEndsWithItsOutcome) {
    signInEva();
    // screen and other both hold 0 but are separate objects, so their addresses, passed as the
    // caller, tell the two askers apart.
    const int screen = 0;
    const int other = 0;
    struct Case {
        const char* name;
        sim::Reply last;
        int succeeded;
        int failed;
    };
    // A reply with a total of 515 gives one success to both later asks; a bodiless 500 gives the
    // overtaking ask one failure and the repeated ask no success.
    const Case cases[] = {{"answered", sim::Reply::json(QJsonObject{{"TotalAmount", 515}}), 1, 0},
                          {"failed", sim::Reply::empty(500), 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three scripted replies are used in the order of the three sends: hold, hold, then
        // the case's reply.
        service.script("POST", "tripcalculation", sim::Reply::hold());
        service.script("POST", "tripcalculation", sim::Reply::hold());
        service.script("POST", "tripcalculation", c.last);
        const auto order = tripToTheAirport();
        // The screen asks, another caller overtakes it, then the screen asks again.
        Calls first, overtaking, again;
        // The last argument identifies the caller; a newer ask from the same caller replaces its
        // older one.
        const auto ask = [&](Calls& calls, const void* caller) {
            client().tripCalculationForOrderInformation(
                order, [&calls] { ++calls.succeeded; },
                [&calls](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>&) {
                    calls.failure(operation);
                },
                caller);
        };
        int sent = 0;
        // After each ask the loop waits until the service has received that many requests, so the
        // arrival order is fixed before the next ask.
        for (const auto& [calls, caller] :
             {std::pair{&first, &screen}, std::pair{&overtaking, &other}, std::pair{&again, &screen}}) {
            ask(*calls, caller);
            ++sent;
            ASSERT_TRUE(testsupport::waitFor(
                [&] { return service.requests("POST", "tripcalculation").size() == sent; }));
        }
        ASSERT_TRUE(testsupport::waitFor([&] { return again.ended(); }));
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_FALSE(first.ended()) << "a caller's newer price stands for its older one";
        EXPECT_EQ(overtaking.succeeded, c.succeeded);
        EXPECT_EQ(overtaking.failed, c.failed);
        EXPECT_EQ(again.succeeded, c.succeeded);
        service.clearScripts();
        service.clearRequests();
    }
}

// Both searches start back to back without waiting; only the second term may reach the success
// callback, and any failure callback fails the test.
TEST_F(BookingFormRequests, TwoQuickSearchesDeliverOnlyTheSecond) {
    QStringList delivered;
    for (const QString term : {"Stor", "Storgatan 5"}) {
        client().searchAddressesWithQuery(
            term, nullptr, QGeoCoordinate(), [&delivered, term](const QJsonValue&) { delivered << term; },
            [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) { ADD_FAILURE(); });
    }
    // Waiting for the first delivery, then for all work to settle, gives a late delivery of the
    // first term the chance to show up in the list.
    ASSERT_TRUE(testsupport::waitFor([&] { return !delivered.isEmpty(); }));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(delivered, QStringList{"Storgatan 5"});
}

// The search body follows the arguments: empty text leaves out SearchTerm, a valid coordinate goes
// under CloseToCoordinates as Lat and Lon, and a given address replaces the coordinate under
// CloseTo.
TEST_F(BookingFormRequests, SearchBodies) {
    const auto address = storgatan(5);
    struct Case {
        const char* name;
        QString text;
        std::shared_ptr<ORVAddress> address;
        QGeoCoordinate coordinate;
        QJsonObject body;
    };
    // Latitude 91 lies outside the valid range of -90 to 90, so that coordinate is invalid, and
    // with empty text the body is an empty object.
    const QList<Case> cases = {
        {"text and position", "kungs", nullptr, QGeoCoordinate(59.85, 17.63),
         QJsonObject{{"SearchTerm", "kungs"},
                     {"CloseToCoordinates", QJsonObject{{"Lat", 59.85}, {"Lon", 17.63}}}}},
        {"position only", "", nullptr, QGeoCoordinate(59.85, 17.63),
         QJsonObject{{"CloseToCoordinates", QJsonObject{{"Lat", 59.85}, {"Lon", 17.63}}}}},
        {"invalid position", "", nullptr, QGeoCoordinate(91, 17.63), QJsonObject{}},
        {"address wins over position", "x", address, QGeoCoordinate(59.85, 17.63),
         QJsonObject{{"SearchTerm", "x"}, {"CloseTo", address->toJSONDictionary()}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Either callback ends the wait, since only the body the service received is checked, not
        // the outcome.
        bool answered = false;
        client().searchAddressesWithQuery(
            test.text, test.address, test.coordinate, [&](const QJsonValue&) { answered = true; },
            [&](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) { answered = true; });
        ASSERT_TRUE(testsupport::waitFor([&] { return answered; }));
        const sim::Request request = received("POST", "addresses");
        EXPECT_EQ(request.jsonObject(), test.body);
        // 59.85 must appear in the body in its shortest decimal form; a value widened from single
        // precision would show up as 59.849….
        EXPECT_FALSE(request.body.contains("59.849")) << "single precision goes out as its shortest decimal";
    }
}

// A valid position is answered with an address read from the simulated city; a default
// QGeoCoordinate, which is invalid, is sent with an empty body and answered with status 400.
TEST_F(BookingFormRequests, TheAddressAtAPosition) {
    std::shared_ptr<ORVAddress> found;
    client().closestAddressToCoordinate(
        QGeoCoordinate(59.8586, 17.6466),
        [&](const std::shared_ptr<ORVAddress>& address) { found = address; },
        [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) { ADD_FAILURE(); });
    ASSERT_TRUE(testsupport::waitFor([&] { return found != nullptr; }));
    EXPECT_EQ(found->streetName(), "Centralstationen");
    EXPECT_EQ(received("POST", "streetnumbers").jsonObject(),
              (QJsonObject{{"Lat", 59.8586}, {"Lon", 17.6466}}));

    // An invalid position goes out without a body; the stand-in refuses it.
    Calls calls;
    client().closestAddressToCoordinate(
        QGeoCoordinate(), [&](const std::shared_ptr<ORVAddress>&) { ++calls.succeeded; },
        [&](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>&) {
            calls.failure(operation);
        });
    ASSERT_TRUE(testsupport::waitFor([&] { return calls.ended(); }));
    EXPECT_EQ(calls.status, 400);
    EXPECT_TRUE(received("POST", "streetnumbers").body.isEmpty());
}

TEST_F(BookingFormRequests, StreetNumbersOfAStreet) {
    const auto address = storgatan(0);
    Calls calls;
    client().fetchStreetNumbersForAddress(
        *address,
        [&](kit::HTTPRequestOperation&, const QJsonValue& reply) {
            ++calls.succeeded;
            calls.reply = reply;
        },
        [&](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>&) {
            calls.failure(operation);
        });
    ASSERT_TRUE(testsupport::waitFor([&] { return calls.ended(); }));
    // This expects the street found by the search to be the first street of the simulated city.
    EXPECT_EQ(calls.reply.toArray().size(), service.city().streets().first().numbers);
    // The street's id appears both in the path and as the Id query value, next to StreetName.
    const sim::Request request = received("GET", QStringLiteral("streetnumbers/%1").arg(address->streetId()));
    EXPECT_EQ(request.query.value("StreetName"), "Storgatan");
    EXPECT_EQ(request.query.value("Id"), QString::number(address->streetId()));
}

// With no anonymous user stored, the price and vehicles requests must first register one and read
// it back; the request itself is sent last and carries that user's name as the query value u.
TEST_F(BookingFormRequests, PriceAndClosestCarRegisterTheAnonymousUserFirst) {
    for (const QString kind : {"tripcalculation", "vehicles"}) {
        SCOPED_TRACE(kind.toStdString());
        // Clearing the stored anonymous user before each kind makes each kind register again, so
        // the GET of the user shows up in that kind's log.
        manager().clearAnonymousUser();
        service.clearRequests();
        Calls calls;
        start(kind, calls);
        ASSERT_TRUE(testsupport::waitFor([&] { return calls.ended(); }));
        EXPECT_EQ(calls.succeeded, 1);
        const QString name = manager().anonymousUserName();
        EXPECT_EQ(sent().last(), "POST " + kind);
        EXPECT_TRUE(sent().contains("GET user/" + name));
        EXPECT_EQ(received("POST", kind).query.value("u"), name);
    }
}

// A priced order gets its total, VAT, currency and both pickup and arrival dates written into the
// same ORVOrderInformation object that was sent.
TEST_F(BookingFormRequests, ThePriceGoesIntoTheDraft) {
    signInEva();
    const auto order = tripToTheAirport();
    bool priced = false;
    client().tripCalculationForOrderInformation(
        order, [&] { priced = true; }, [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {});
    ASSERT_TRUE(testsupport::waitFor([&] { return priced; }));
    EXPECT_GT(order->totalPrice(), 0);
    EXPECT_GT(order->vatAmount(), 0);
    EXPECT_EQ(order->currency(), "SEK");
    EXPECT_TRUE(order->travelInformation()->pickupDateAndTimeZone()->date().isValid());
    EXPECT_TRUE(order->travelInformation()->arrivalDateAndTimeZone()->date().isValid());
    const QJsonObject body = received("POST", "tripcalculation").jsonObject();
    EXPECT_EQ(body.value("From"), order->travelInformation()->travelFrom()->toJSONDictionary());
    EXPECT_EQ(body.value("To"), order->travelInformation()->travelTo()->toJSONDictionary());
}

// A 401 on the price while no user is stored triggers one new registration and one more price
// request, which then succeeds.
TEST_F(BookingFormRequests, ARefusedPriceWithoutACurrentUserRegistersAndPricesAgainOnce) {
    registerAnonymous();
    // The stored users are cleared while the price request runs.
    service.script("POST", "tripcalculation", sim::Reply::empty(401));
    // The connection is tied to context, so it ends when context goes out of scope at the end of
    // the test.
    QObject context;
    QObject::connect(&service, &sim::BookingService::requestReceived, &context,
                     [](const sim::Request& request) {
                         if (request.path == "tripcalculation") {
                             // Clearing the stored user each time a price request arrives means no
                             // current user exists when the 401 comes back.
                             manager().clearAnonymousUser();
                         }
                     });
    Calls calls;
    start("tripcalculation", calls);
    ASSERT_TRUE(testsupport::waitFor([&] { return calls.ended(); }));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(calls.succeeded, 1);
    EXPECT_EQ(service.requests("POST", "tripcalculation").size(), 2);
    EXPECT_EQ(service.requests("POST", "user").size(), 2) << "once before, once for the refusal";
}

// With a signed-in passenger, a 401 goes straight to the failure callback with its status and no
// user is registered.
TEST_F(BookingFormRequests, ARefusedPriceWithACurrentUserFails) {
    signInEva();
    service.script("POST", "tripcalculation", sim::Reply::empty(401));
    Calls calls;
    start("tripcalculation", calls);
    ASSERT_TRUE(testsupport::waitFor([&] { return calls.ended(); }));
    EXPECT_EQ(calls.failed, 1);
    EXPECT_EQ(calls.status, 401);
    EXPECT_TRUE(service.requests("POST", "user").isEmpty());
}

// The usual answer has a pickup estimate of at least 60 seconds and the body sent carries
// Latitude; a JSON array answer then calls neither callback.
TEST_F(BookingFormRequests, TheClosestCarsEstimateAndAnArrayAnswer) {
    signInEva();
    Calls calls;
    start("vehicles", calls);
    ASSERT_TRUE(testsupport::waitFor([&] { return calls.ended(); }));
    EXPECT_GE(calls.reply.toObject().value("EstimatedPickupInSeconds").toInt(), 60);
    EXPECT_TRUE(received("POST", "vehicles").jsonObject().contains("Latitude"));

    service.script("POST", "vehicles", sim::Reply::json(QJsonArray{1, 2}));
    Calls arrayAnswer;
    start("vehicles", arrayAnswer);
    // With no callback to wait for, the test waits for the second request to arrive and for all
    // work to settle before checking that nothing was called.
    ASSERT_TRUE(testsupport::waitFor([&] { return service.requests("POST", "vehicles").size() == 2; }));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_FALSE(arrayAnswer.ended());
}

// Unexpected keys, an empty array, a numeric string total and a non-numeric pickup estimate all
// still succeed; HTML, cut-off or non-JSON text, a non-numeric total and a 500 each call the
// failure callback once.
TEST_F(BookingFormRequests, MalformedAnswersAreReadLenientlyOrFailCleanly) {
    signInEva();
    struct Case {
        const char* kind;
        sim::Reply reply;
        bool succeeds;
    };
    const QList<Case> cases = {
        {"addresses", sim::Reply::raw("<html>", "text/html"), false},
        {"addresses", sim::Reply::json(QJsonObject{{"Unexpected", true}}), true},
        {"streetnumbers", sim::Reply::json(QJsonArray{}), true},
        {"streetnumbers", sim::Reply::raw("{\"Id\":", "application/json"), false},
        {"tripcalculation", sim::Reply::json(QJsonObject{{"TotalAmount", "245"}, {"PickupTime", 5}}), true},
        {"tripcalculation", sim::Reply::json(QJsonObject{{"TotalAmount", "abc"}}), false},
        {"tripcalculation", sim::Reply::empty(500), false},
        {"vehicles", sim::Reply::json(QJsonObject{{"EstimatedPickupInSeconds", "soon"}}), true},
        {"vehicles", sim::Reply::raw("not json", "application/json"), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        // Each scripted reply is used by the one request started right after it.
        service.script("POST", test.kind, test.reply);
        Calls calls;
        start(test.kind, calls);
        ASSERT_TRUE(testsupport::waitFor([&] { return calls.ended(); }));
        EXPECT_EQ(calls.succeeded, test.succeeds ? 1 : 0);
        EXPECT_EQ(calls.failed, test.succeeds ? 0 : 1);
    }
}

} // namespace
