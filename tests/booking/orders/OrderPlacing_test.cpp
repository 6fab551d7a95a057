// Placing an order: the device data of external payment methods, the request and the fetch of
// the new order, the analytics of a placed order and replies that name no usable order.
#include "OrderServiceFixture.h"

#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "kit/foundation/UserDefaults.h"

using namespace ordertest;

namespace {

// Counts every DbOrder in the shared context, whatever its owner, using a default-constructed
// predicate; a fetch that yields no list counts as zero, so a failed fetch reads the same as an
// empty store.
int storedOrderCount() {
    return static_cast<int>(
        NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
            NSManagedObjectContext_OrvantaLibrary::sharedContext(), DbOrder::entityName(), kit::Predicate())
            .value_or(QList<kit::ManagedObjectPtr>())
            .size());
}

// One row of the device-data table: a label for SCOPED_TRACE, a factory for the payment method,
// and whether the placement must fetch and send device data.
struct DeviceDataCase {
    const char* name;
    // Called when the row's draft is built, so each placement gets a fresh method; the "no method"
    // row returns an empty pointer, which is placed like pay in car.
    std::function<std::shared_ptr<ORVPaymentType>()> paymentType;
    bool sendsDeviceData;
};

} // namespace

TEST_F(OrderServiceTest, OnlyAnExternalProvidersMethodSendsDeviceData) {
    // Only the TypeExternal card asks the processor; pay in car, invoice, travel account and a
    // missing method all place the order without device data.
    const QList<DeviceDataCase> cases{
        {"card of the card processor", [] { return method(31, ORVPaymentType::TypeExternal, "Visa"); }, true},
        {"pay in car", [] { return ORVPaymentType::paymentTypeForPayCash(); }, false},
        {"invoice", [] { return method(32, ORVPaymentType::TypeInvoice); }, false},
        {"travel account", [] { return method(33, ORVPaymentType::TypeTravelAccount); }, false},
        {"no method", [] { return std::shared_ptr<ORVPaymentType>(); }, false},
    };
    for (const DeviceDataCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The processor's counter keeps growing across rows, so only the difference from this
        // snapshot belongs to the current row.
        const int requestsBefore = processor->deviceDataRequests;
        const Outcome outcome = place(draft(row.paymentType()));
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(processor->deviceDataRequests - requestsBefore, row.sendsDeviceData ? 1 : 0);
        // The last POST to booking is this row's request, because each row places exactly one
        // order.
        const QJsonObject body = service.lastRequest("POST", "booking")->jsonObject();
        EXPECT_EQ(body.contains("PaymentDeviceData"), row.sendsDeviceData);
        if (row.sendsDeviceData) {
            // The body carries exactly the text the processor produced, with nothing added or
            // changed.
            EXPECT_EQ(body.value("PaymentDeviceData").toString(), *processor->deviceData);
        }
        // The id comes from the POST reply, and the placement ends by reading the order back under
        // it; the first order of a run gets 1001, so GET booking/1001 is the last request sent.
        const qint64 id = outcome.order.value("OrderId").toInteger();
        EXPECT_GT(id, 1000);
        EXPECT_EQ(sent().last(), QStringLiteral("GET booking/%1").arg(id));
    }
}

TEST_F(OrderServiceTest, APassengerChangeDuringTheDeviceDataStepLeavesTheOrderThePlacers) {
    // A second account is added to the simulated service so that signIn can switch to it while the
    // placement is still running.
    sim::UserAccount eva;
    eva.email = QStringLiteral("eva.lind@brisvane.se");
    eva.password = QStringLiteral("gul-Vallmo-3");
    service.users().addAccount(eva);
    // With deviceDataWaits set, the processor holds its answer until answerDeviceData, which opens
    // a window in which the current passenger changes.
    processor->deviceDataWaits = true;
    Outcome outcome;
    // Starts the placement without waiting for it; the Outcome's callbacks record whichever way it
    // ends.
    orders().placeOrderWithOrderInformation(draft(method(31, ORVPaymentType::TypeExternal, "Visa")),
                                            outcome.placed(), outcome.placeFailed());
    // Anna confirmed; Eva signs in before the card processor answers.
    signIn(eva.email, eva.password);
    // Releasing the held device data lets the placement go on to the POST and the fetch, after the
    // sign-in has already happened.
    ASSERT_TRUE(processor->answerDeviceData());
    ASSERT_TRUE(outcome.wait());

    ASSERT_EQ(outcome.successes, 1);
    // The owner passed to the callback is the passenger who was current when placing began, not
    // the one signed in during the wait.
    EXPECT_EQ(outcome.owner, kAnna) << "handed on to be stored for the passenger who booked";
    ASSERT_EQ(service.requests("POST", "booking").size(), 1);
    // The "u" query parameter names the account a request is made for; the POST still uses kAnna.
    EXPECT_EQ(service.requests("POST", "booking").first().query.value("u"), kAnna) << "booked as her";
    const QString path = QStringLiteral("booking/%1").arg(outcome.order.value("OrderId").toInteger());
    // The read-back GET also uses kAnna, so both requests of the placement stay with the placer.
    ASSERT_EQ(service.requests("GET", path).size(), 1);
    EXPECT_EQ(service.requests("GET", path).first().query.value("u"), kAnna) << "read back as her";
}

TEST_F(OrderServiceTest, WithoutDeviceDataNothingIsSentAndTheFailureHasNoResponse) {
    // The processor fails to give device data; the loop covers a failure that carries the
    // processor's own error and one that carries none.
    processor->deviceDataFails = true;
    for (const std::optional<kit::Error>& processorError :
         {std::optional<kit::Error>(kit::Error{QStringLiteral("Processor"), 7, {}}),
          std::optional<kit::Error>()}) {
        processor->error = processorError;
        const Outcome outcome = place(draft(method(31, ORVPaymentType::TypeExternal, "Visa")));
        EXPECT_EQ(outcome.failures, 1);
        // The placement stops before any HTTP exchange, so there is no response and no body to
        // hand on.
        EXPECT_FALSE(outcome.response.has_value());
        EXPECT_TRUE(outcome.body.isNull());
        ASSERT_TRUE(outcome.error.has_value());
        // A processor error is passed through unchanged; without one, the manager reports its own
        // DeviceDataUnavailableError.
        if (processorError) {
            EXPECT_EQ(outcome.error->domain, "Processor");
        } else {
            EXPECT_EQ(outcome.error->domain, ORVOrderManager::ErrorDomain);
            EXPECT_EQ(outcome.error->code, ORVOrderManager::DeviceDataUnavailableError);
        }
    }
    // Checked after both rows: neither failure sent a booking POST or logged an order event.
    EXPECT_TRUE(service.requests("POST", "booking").isEmpty());
    EXPECT_TRUE(orderEvents().isEmpty());
}

TEST_F(OrderServiceTest, APlacedOrderWhoseFetchFailsHasSentBothReportsAndFailsWithTheFetchsResponse) {
    // "booking/<id>" scripts the read-back of whatever id the POST returns; the POST itself still
    // succeeds and returns 1001.
    service.script("GET", "booking/<id>", sim::Reply::message(503, QStringLiteral("Try again soon")));
    // Posted collects notifications with this name for as long as it lives.
    Posted broadcasts(ORVOrderManager::UserHasActiveBookingsChangedNotification);

    const Outcome outcome = place(draft(ORVPaymentType::paymentTypeForPayCash()));

    // The failure carries the fetch's 503 status and message body, not the POST's successful
    // reply.
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.status, 503);
    EXPECT_EQ(outcome.body.toObject().value("Message").toString(), "Try again soon");
    // The order event and both purchase hits were already reported under 1001, so the reports
    // depend only on the POST reply and stay in place when the fetch fails.
    EXPECT_EQ(orderEvents().size(), 1);
    ASSERT_EQ(hits(kit::AnalyticsFields::TransactionHit).size(), 1);
    EXPECT_EQ(hits(kit::AnalyticsFields::ItemHit).size(), 1);
    EXPECT_EQ(hits(kit::AnalyticsFields::TransactionHit)[0].value(kit::AnalyticsFields::TransactionId),
              "1001");
    // A failed fetch neither broadcasts nor stores the order.
    EXPECT_TRUE(broadcasts.notifications.isEmpty());
    EXPECT_EQ(storedOrderCount(), 0);
}

TEST_F(OrderServiceTest, TheServicesTextsGoIntoTheOrderBodyWhole) {
    // Each text is 300 characters long; the checks below require them to reach the body unchanged,
    // so the request cuts none of these fields short.
    const QString first(300, QLatin1Char('A'));
    const QString last(300, QLatin1Char('B'));
    const QString street(300, QLatin1Char('S'));
    const QString city(300, QLatin1Char('C'));
    const QString flight(300, QLatin1Char('7'));
    // Anna and her pickup as the service gives them.
    auto anna = std::make_shared<ORVUser>();
    anna->setUsername(kAnna);
    anna->updateFromDictionary(
        {{"FirstName", first}, {"LastName", last}, {"MobilePhoneNumber", "+46701234567"}});
    // The pickup is an airport institution, so its flight number must reach the body too.
    const auto pickup = ORVAddress::addressFromJsonDictionary({{"Id", 101},
                                                               {"StreetName", street},
                                                               {"StreetNumber", 3},
                                                               {"City", city},
                                                               {"Type", "institution"},
                                                               {"SubType", "airport"},
                                                               {"FlightNo", flight}});
    // The draft starts without a payment method, and pay in car is set only after the defaults
    // have been filled in.
    const auto information = draft(nullptr);
    information->populateDefaultOrderValuesForUser(anna, true);
    information->setPaymentType(ORVPaymentType::paymentTypeForPayCash());
    information->travelInformation()->setTravelFrom(pickup);
    ASSERT_EQ(place(information).successes, 1);
    const QJsonObject body = service.lastRequest("POST", "booking")->jsonObject();
    EXPECT_EQ(body.value("FirstName").toString(), first);
    EXPECT_EQ(body.value("LastName").toString(), last);
    // The pickup is sent as the nested "From" object, which carries its own long fields.
    const QJsonObject from = body.value("From").toObject();
    EXPECT_EQ(from.value("StreetName").toString(), street);
    EXPECT_EQ(from.value("City").toString(), city);
    EXPECT_EQ(from.value("FlightNo").toString(), flight);
}

TEST_F(OrderServiceTest, APlacedOrderIsFetchedAndBroadcastButNotStored) {
    Posted broadcasts(ORVOrderManager::UserHasActiveBookingsChangedNotification);
    const Outcome outcome = place(draft(ORVPaymentType::paymentTypeForPayCash()));
    ASSERT_EQ(outcome.successes, 1);
    // The returned order is the fetched one: the sim's status "pending" appears, which the POST
    // reply does not carry.
    EXPECT_EQ(outcome.order.value("OrderId").toInteger(), 1001);
    EXPECT_EQ(outcome.order.value("Status").toString(), "pending");
    // Exactly two requests: the POST, then the GET under the id it returned.
    EXPECT_EQ(sent(), (QStringList{"POST booking", "GET booking/1001"}));
    ASSERT_EQ(broadcasts.notifications.size(), 1);
    // The broadcast carries a map whose "userHasActiveBookingsChanged" entry reads 0.
    EXPECT_EQ(broadcasts.notifications[0].object.toMap().value("userHasActiveBookingsChanged").toUInt(), 0u);
    // The placed order stays out of the store; the callback hands the owner on so the caller can
    // store it.
    EXPECT_EQ(storedOrderCount(), 0);
}

TEST_F(OrderServiceTest, TheOrderEventAndThePurchaseHitsDescribeTheDraft) {
    // The value "device-77" is stored under the key "OV-DEVICEID" and comes back as the event's
    // "Device id".
    kit::UserDefaults::standardUserDefaults().setString(QStringLiteral("device-77"),
                                                        QStringLiteral("OV-DEVICEID"));
    const auto information = draft(method(32, ORVPaymentType::TypeInvoice));
    // Each setter below switches on one entry of the event and one segment of the category, as
    // checked further down.
    information->setWantPush1(true);
    information->setWantSMSNotification(true);
    information->setAddons({ORVOrderInformation::StationWagon});
    information->setMessageToDriver(QStringLiteral("Ring på"));
    information->setCustomerName(QStringLiteral("Anna Berg"));
    information->setIsTravelLater(true);
    ASSERT_EQ(place(information).successes, 1);

    ASSERT_EQ(orderEvents().size(), 1);
    // Push1 and SMS give "Push1 SMS " with a trailing space; the StationWagon addon gives YES
    // while the other car flag stays NO; the message and customer name give YES; no phone number
    // gives NO; TypeInvoice gives "invoice".
    const kit::UsageAnalytics::Parameters expected{
        {"Price", "245.00"},         {"Usertype", "Registered"},        {"Notification types", "Push1 SMS "},
        {"Station wagon", "YES"},    {"Evironment friendly car", "NO"}, {"Message to driver", "YES"},
        {"Phone number", "NO"},      {"Customer name", "YES"},          {"Device id", "device-77"},
        {"Payment type", "invoice"},
    };
    EXPECT_EQ(orderEvents()[0].parameters, expected);

    ASSERT_EQ(hits(kit::AnalyticsFields::TransactionHit).size(), 1);
    const kit::AnalyticsHit transaction = hits(kit::AnalyticsFields::TransactionHit)[0];
    EXPECT_EQ(transaction.value(kit::AnalyticsFields::TransactionId), "1001");
    EXPECT_EQ(transaction.value(kit::AnalyticsFields::TransactionAffiliation), "Booking");
    EXPECT_EQ(transaction.value(kit::AnalyticsFields::CurrencyCode), "SEK");
    const kit::AnalyticsHit item = hits(kit::AnalyticsFields::ItemHit)[0];
    EXPECT_EQ(item.value(kit::AnalyticsFields::ItemSku), "B_1");
    EXPECT_EQ(item.value(kit::AnalyticsFields::ItemQuantity), "1");
    // The segments are joined by "|": notifications, the two car flags, the message, travel later,
    // the user type, and finally the domain of the signed-in username.
    EXPECT_EQ(
        item.value(kit::AnalyticsFields::ItemCategory),
        "Push1 SMS|Miljöbil: Nej|Kombi: Ja|Kommentar: Ja|Åka senare|Registrerad användare|Suf: brisvane.se");
    // Both hits have been sent rather than left waiting in the web analytics queue.
    EXPECT_TRUE(kit::WebAnalytics::sharedInstance().queuedHits().isEmpty());
}

TEST_F(OrderServiceTest, TheCategoryNamesTheMailDomainOrUnknown) {
    struct Case {
        const char* username;
        const char* domain;
    };
    for (const Case& row :
         {Case{"anna.berg@brisvane.se", "brisvane.se"}, Case{"anna", "Okänd"}, Case{"a@b@c.se", "b"}}) {
        signIn(QString::fromUtf8(row.username), kAnnaPassword);
        const QString category = ORVOrderManager::buildGoogleAnalyticsCategoryString(
            *draft(ORVPaymentType::paymentTypeForPayCash()));
        EXPECT_TRUE(category.endsWith(QStringLiteral("|Suf: ") + QString::fromUtf8(row.domain)))
            << category.toStdString();
        // For a cash draft with no options, the notification segment is empty, so the category
        // opens with "|".
        EXPECT_TRUE(category.startsWith(QStringLiteral("|Miljöbil: Nej|Kombi: Nej|Kommentar: Nej|Åka nu|"
                                                       "Registrerad användare|")))
            << category.toStdString();
    }
    // With nobody signed in, the suffix also falls back to "Okänd".
    ORVUserManager::sharedManager().clearAuthenticatedUser();
    EXPECT_TRUE(ORVOrderManager::buildGoogleAnalyticsCategoryString(*draft(nullptr)).endsWith("|Suf: Okänd"));
    // A missing payment method is reported with the pay-in-car label.
    EXPECT_EQ(ORVOrderManager::buildGoogleAnalyticsPaymentType(nullptr), "Betala i bil");
}

TEST_F(OrderServiceTest, AReplyWithoutAPositiveIntegerOrderIdFailsWithoutFetchingOrStoring) {
    // Every value here must be refused: text with trailing characters, a path, a number too large,
    // a negative number, null, an array, a fraction and empty text; a text of digits alone is
    // accepted, as the next test shows.
    const QList<QPair<const char*, QJsonValue>> cases{
        {"text with more", QJsonValue("1001; x")}, {"path", QJsonValue("../1")},
        {"too large", QJsonValue(1e20)},           {"negative", QJsonValue(-5)},
        {"null", QJsonValue(QJsonValue::Null)},    {"array", QJsonValue(QJsonArray{1001})},
        {"fraction", QJsonValue(1001.5)},          {"empty text", QJsonValue("")},
    };
    for (const auto& [name, orderId] : cases) {
        SCOPED_TRACE(name);
        // Each row replaces the scripted POST reply, so every placement sees only its own OrderId.
        service.script("POST", "booking", sim::Reply::json(QJsonObject{{"OrderId", orderId}}));
        const Outcome outcome = place(draft(ORVPaymentType::paymentTypeForPayCash()));
        EXPECT_EQ(outcome.failures, 1);
        // The POST itself answered 200; the failure comes only from the content of the reply.
        EXPECT_EQ(outcome.status, 200);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->domain, ORVOrderManager::ErrorDomain);
        EXPECT_EQ(outcome.error->code, ORVOrderManager::InvalidOrderReplyError);
    }
    // Waiting for every request to end first means any late fetch would be counted below.
    EXPECT_TRUE(waitUntilIdle());
    // No row led to a GET, because the order is fetched only after a valid id has been read.
    EXPECT_EQ(sent().filter(QStringLiteral("GET")).size(), 0) << sent().join(", ").toStdString();
    EXPECT_EQ(storedOrderCount(), 0);
    EXPECT_TRUE(orderEvents().isEmpty());
    EXPECT_TRUE(hits(kit::AnalyticsFields::TransactionHit).isEmpty());
}

TEST_F(OrderServiceTest, AnOrderIdGivenAsDigitsIsFetchedByItsNumber) {
    // 4294967301 is 2^32 + 5, so the digits must be read as a 64-bit number to reach the right
    // path; the sim holds that order so the fetch finds it.
    service.orders().add(QJsonObject{{"OrderId", 4294967301LL}, {"Status", "pending"}});
    service.script("POST", "booking", sim::Reply::json(QJsonObject{{"OrderId", "4294967301"}}));
    const Outcome outcome = place(draft(ORVPaymentType::paymentTypeForPayCash()));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(sent().last(), "GET booking/4294967301");
}

TEST_F(OrderServiceTest, AFetchedAnswerThatIsNoOrderFails) {
    // A fetched object without an OrderId is not taken as an order, although its status is valid.
    service.script("GET", "booking/<id>", sim::Reply::json(QJsonObject{{"Status", "pending"}}));
    const Outcome outcome = place(draft(ORVPaymentType::paymentTypeForPayCash()));
    EXPECT_EQ(outcome.failures, 1);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->code, ORVOrderManager::InvalidOrderReplyError);
}

TEST_F(OrderServiceTest, TheServicesRefusalsReachTheCallerWithTheirWarningAndBody) {
    // Each warning is sent with status 400 and a body that names the next possible pickup time.
    for (const char* warning : {"requiresuserverification", "nocar", "timerestriction"}) {
        SCOPED_TRACE(warning);
        service.script("POST", "booking",
                       sim::Reply::json(QJsonObject{{"NextPickupTime", "2026-03-10T13:00:00+01:00"}}, 400)
                           .withHeader("Warning", warning));
        const Outcome outcome = place(draft(ORVPaymentType::paymentTypeForPayCash()));
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.status, 400);
        ASSERT_TRUE(outcome.response.has_value());
        // The header reaches the caller unchanged through the response.
        EXPECT_EQ(outcome.response->valueForHTTPHeaderField("Warning"), QString::fromUtf8(warning));
        EXPECT_EQ(outcome.body.toObject().value("NextPickupTime").toString(), "2026-03-10T13:00:00+01:00");
    }
    // Three POSTs and no GET: a refused placement never fetches anything.
    EXPECT_EQ(sent(), (QStringList{"POST booking", "POST booking", "POST booking"}));
    // Refusals log no order event.
    EXPECT_TRUE(orderEvents().isEmpty());
}
