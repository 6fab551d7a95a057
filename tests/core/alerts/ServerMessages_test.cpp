/*
 * Tests for server messages that reach the user through the API client. A message comes as an
 * "APIMessage" object in a JSON body or as an "Orvanta-Alert" header that names a localization
 * key. The tests expect it to show as an alert only after the caller's success callback ran, and
 * to be reported as an analytics event in the "API-Meddelande" category. Each test scripts replies
 * on a local sim::BookingService, with Swedish texts and an analytics tracker set up first. send()
 * scripts one reply, sends one request and waits for the success callback.
 */
#include "core/ORVLocalization.h"
#include "core/ORVShownText.h"
#include "core/OrvantaAPIClient.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Window.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include "ShownAlert.h"
#include <QAbstractButton>
#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

namespace F = kit::AnalyticsFields;

namespace {

// Title, message and button title all present: the fields a message needs to be shown. The markup
// is meant to appear as written.
const QJsonObject kMessage{{"Title", "Julafton"},
                           {"Message", "<b>Förbeställ</b> din taxi i god tid."},
                           {"CancelButtonTitle", "Jag förstår"}};

void tapFirstButton() {
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
}

class ServerMessages : public testing::Test {
protected:
    void SetUp() override {
        ORVLocalization::sharedLocalization().setLanguageToLocale("sv");
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId("UA-1");
        // A zero from listen() stops the test, since no request could then reach the service.
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        window.makeKeyAndVisible();
    }

    /// Sends `method` `path`, answered by `reply`; true when the caller's success callback ran
    /// with no alert on screen.
    bool send(const QString& method, const QString& path, const sim::Reply& reply) {
        service.script(method, path, reply);
        // Stays empty until success runs, so the wait can tell "not yet" apart from "ran with an
        // alert up".
        std::optional<bool> alertDuringSuccess;
        OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
        auto success = [&](kit::HTTPRequestOperation&, const QJsonValue&) {
            alertDuringSuccess = kit::AlertView::anyVisible();
        };
        auto failure = [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {};
        // Any method but GET goes out as a POST with an empty object.
        if (method == u"GET") {
            client.GET(path, QJsonValue(), success, failure);
        } else {
            client.POST(path, QJsonObject{}, success, failure);
        }
        EXPECT_TRUE(testsupport::waitFor([&] { return alertDuringSuccess.has_value(); }));
        // True only when success ran and no alert was visible then; if success never ran, the wait
        // fails and this is false.
        return alertDuringSuccess == false;
    }

    // Reads every hit the tracker holds and keeps only those in the server-message category.
    QList<kit::AnalyticsHit> messageEvents() const {
        QList<kit::AnalyticsHit> events;
        for (const kit::AnalyticsHit& hit : kit::WebAnalytics::sharedInstance().hits()) {
            if (hit.value(F::EventCategory) == "API-Meddelande") {
                events << hit;
            }
        }
        return events;
    }

    sim::BookingService service;
    kit::Window window;
};

} // namespace

TEST_F(ServerMessages, ABodyMessageIsShownAfterTheCallersSuccessAndReportedWithTheResource) {
    const std::pair<const char*, const char*> requests[] = {{"POST", "tripcalculation"},
                                                            {"GET", "booking/57"}};
    // The action is the method plus the path's first segment, so "booking/57" is reported as
    // "GET-booking" without the id.
    const char* actions[] = {"POST-tripcalculation", "GET-booking"};
    for (int index = 0; index < 2; ++index) {
        const auto& [method, path] = requests[index];
        EXPECT_TRUE(
            send(method, path, sim::Reply::json(QJsonObject{{"APIMessage", kMessage}, {"Price", 125}})));
        EXPECT_EQ(shown(), (Shown{"Julafton", "<b>Förbeställ</b> din taxi i god tid.", {"Jag förstår"}}));
        tapFirstButton();
        EXPECT_FALSE(kit::AlertView::anyVisible());
        ASSERT_EQ(messageEvents().size(), index + 1);
        EXPECT_EQ(messageEvents().last().value(F::EventAction), actions[index]);
        EXPECT_EQ(messageEvents().last().value(F::EventLabel), "<b>Förbeställ</b> din taxi i god tid.");
        // The event carries the message text as its label and has no value field.
        EXPECT_FALSE(messageEvents().last().contains(F::EventValue));
    }
}

TEST_F(ServerMessages, AnOversizedMessageIsCutToWhatTheAlertCanShow) {
    // Each field far exceeds what the alert shows. The title and button are cut to LineLength - 1
    // characters and the message to MessageLength - 1, each ending in an ellipsis.
    const QString huge(300000, QLatin1Char('x')); // three of them fit under the reply cap
    const QJsonObject message{{"Title", huge}, {"Message", huge}, {"CancelButtonTitle", huge}};
    EXPECT_TRUE(send("POST", "tripcalculation", sim::Reply::json(QJsonObject{{"APIMessage", message}})));
    const QString line = huge.left(ORVShownText::LineLength - 1) + QChar(0x2026);
    EXPECT_EQ(shown(), (Shown{line, huge.left(ORVShownText::MessageLength - 1) + QChar(0x2026), {line}}));
    ASSERT_EQ(messageEvents().size(), 1);
    // The reported label is cut the same way as the shown message.
    EXPECT_EQ(messageEvents().last().value(F::EventLabel).size(), ORVShownText::MessageLength);
}

TEST_F(ServerMessages, AnIncompleteMessageOrOneThatIsNotInAnObjectIsIgnored) {
    QJsonObject withoutButton = kMessage;
    withoutButton.remove("CancelButtonTitle");
    QJsonObject numericTitle = kMessage;
    numericTitle.insert("Title", 7);
    // A missing button title, a numeric title, a message that is a string, an array body and an
    // empty body each show nothing and report nothing.
    const sim::Reply replies[] = {
        sim::Reply::json(QJsonObject{{"APIMessage", withoutButton}}),
        sim::Reply::json(QJsonObject{{"APIMessage", numericTitle}}),
        sim::Reply::json(QJsonObject{{"APIMessage", "Hej"}}),
        sim::Reply::json(QJsonArray{QJsonObject{{"APIMessage", kMessage}}}),
        sim::Reply::empty(200),
    };
    for (const sim::Reply& reply : replies) {
        EXPECT_TRUE(send("POST", "tripcalculation", reply));
        EXPECT_FALSE(kit::AlertView::anyVisible());
    }
    EXPECT_TRUE(messageEvents().isEmpty());
}

TEST_F(ServerMessages, TheAlertHeaderNamesATextKeyInAnyCase) {
    // The header's key is matched whatever its case: "Error_Other_Message" finds
    // error_other_message.
    const QString other = ORVLocalization::sharedLocalization().getStringForKey("error_other_message");
    EXPECT_TRUE(send("GET", "booking/57",
                     sim::Reply::json(QJsonArray{}).withHeader("Orvanta-Alert", "Error_Other_Message")));
    // A header alert has no title and a literal "OK" button.
    EXPECT_EQ(shown(), (Shown{"", other, {"OK"}}));
    tapFirstButton();

    // A key without a text shows nothing.
    EXPECT_TRUE(
        send("GET", "booking/57", sim::Reply::empty(200).withHeader("Orvanta-Alert", "no_such_text")));
    EXPECT_FALSE(kit::AlertView::anyVisible());

    // Both: the body's message first, then the header's.
    EXPECT_TRUE(
        send("POST", "tripcalculation",
             sim::Reply::json(QJsonObject{{"APIMessage", kMessage}}).withHeader("Orvanta-Alert", "retry")));
    // With a message in both places, the body's alert comes first and the header's follows once
    // the first is tapped.
    EXPECT_EQ(shown()->title, "Julafton");
    tapFirstButton();
    EXPECT_EQ(shown(), (Shown{"", "Försök igen", {"OK"}}));
    tapFirstButton();
    EXPECT_FALSE(kit::AlertView::anyVisible());
}

TEST_F(ServerMessages, TheResourceIsNamedBelowTheServicesBaseAddress) {
    // The service's base gains an "api/" path, and the request path is resolved below it.
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl().resolved(QUrl("api/")));
    service.script("POST", "api/tripcalculation", sim::Reply::json(QJsonObject{{"APIMessage", kMessage}}));
    // No success callback is given, yet the message must still show and be reported.
    OrvantaAPIClient::sharedClient().POST(
        "tripcalculation", QJsonObject{}, nullptr,
        [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {});
    ASSERT_TRUE(testsupport::waitFor([] { return kit::AlertView::anyVisible(); }));
    ASSERT_EQ(messageEvents().size(), 1);
    // The action names the path below the base, not "api".
    EXPECT_EQ(messageEvents().first().value(F::EventAction), "POST-tripcalculation");
}
