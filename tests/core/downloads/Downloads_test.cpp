/*
 * Tests single OrvantaAPIClient calls against the local service: conditional fetches of the
 * configuration and the texts, posting a rating, mailing a booking confirmation and sending a
 * recruitment tip. Outcome gathers what reaches one request's callbacks, and its waitUntilEnded
 * returns once either callback has run. The tests then read the body or headers the service
 * received through the fixture's received helper, and check refused requests through the failure
 * callback's error and status.
 */
#include "DownloadsFixture.h"

#include "kit/foundation/Bundle.h"
#include "kit/services/UsageAnalytics.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSysInfo>

using downloadstest::DownloadsTest;

namespace {

/// What reached the callbacks of one request.
struct Outcome {
    // done() increments successCalls too, so both success-callback shapes are counted the same
    // way.
    int successCalls = 0;
    int failureCalls = 0;
    // Stays empty unless the failure callback runs, and even then it holds only the error value
    // the client passes.
    std::optional<kit::Error> error;
    // Status of the response seen by whichever callback ran; 0 until one runs.
    int status = 0;

    // The returned callback captures this, so the Outcome must outlive the request; every test
    // keeps it alive until waitUntilEnded returns.
    OrvantaAPIClient::Success success() {
        return [this](kit::HTTPRequestOperation& operation, const QJsonValue&) {
            ++successCalls;
            status = operation.response().statusCode();
        };
    }
    OrvantaAPIClient::Done done() {
        return [this] { ++successCalls; };
    }
    OrvantaAPIClient::Failure failure() {
        return [this](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& value) {
            ++failureCalls;
            error = value;
            status = operation.response().statusCode();
        };
    }
    // Ends once either callback has run at least once; unlike waitForAnswers it does not wait for
    // the client's operation list to empty.
    bool waitUntilEnded() {
        return testsupport::waitFor([this] { return successCalls + failureCalls > 0; });
    }
};

} // namespace

TEST_F(DownloadsTest, ConditionalDownloadsSendTheStoredDateOnlyWhenThereIsOne) {
    OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
    struct Case {
        const char* path;
        QString date;
        int successCalls;
        int status;
    };
    // A null date must send no header and gets 200; a date the service counts as not older than
    // its copy gets 304; an older date gets 200 again. With 304 successCalls stays 0 while status
    // is set, so the 304 reaches the failure callback.
    const Case cases[] = {
        {"clientconfig", QString(), 1, 200},
        {"strings", QString(), 1, 200},
        {"clientconfig", "Mon, 15 Jan 2024 08:00:00 GMT", 0, 304},
        {"strings", "Tue, 16 Jan 2024 08:00:00 GMT", 0, 304},
        {"clientconfig", "Sun, 14 Jan 2024 08:00:00 GMT", 1, 200},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        // Dispatches on the path to the matching fetch call; both pass the date through as given.
        if (QString::fromLatin1(c.path) == u"strings") {
            client.fetchJsonStringsIfModifiedSince(c.date, outcome.success(), outcome.failure());
        } else {
            client.fetchClientConfigIfModifiedSince(c.date, outcome.success(), outcome.failure());
        }
        ASSERT_TRUE(outcome.waitUntilEnded()) << c.path;
        EXPECT_EQ(outcome.successCalls, c.successCalls) << c.path;
        EXPECT_EQ(outcome.status, c.status) << c.path;
        EXPECT_FALSE(outcome.error.has_value()) << "a 304 has no body, so no error value";
        const sim::Request request = received("GET", c.path);
        // A null date converts to an empty byte array, which also matches a missing header, so the
        // next check scans every header name case-insensitively to tell "absent" from "empty".
        EXPECT_EQ(request.header("If-Modified-Since"), c.date.toLatin1()) << c.path;
        EXPECT_EQ(request.headers.end() != std::find_if(request.headers.begin(), request.headers.end(),
                                                        [](const auto& header) {
                                                            return header.first.toLower() ==
                                                                   "if-modified-since";
                                                        }),
                  !c.date.isNull());
    }
}

TEST_F(DownloadsTest, ARatingSendsTheOrderIdAsTextAndTheClient) {
    const QJsonArray categories{QJsonObject{{"Category", "Driver"}, {"Rating", 5}}};
    Outcome outcome;
    OrvantaAPIClient::sharedClient().rateOrderId(57, categories, "Trevlig chaufför", outcome.done(),
                                                 outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    EXPECT_EQ(outcome.successCalls, 1);
    // OrderId must arrive as the text "57", not a number; Client joins the bundle's app name, its
    // version, the platform word and QSysInfo::productVersion().
    EXPECT_EQ(received("POST", "feedback").jsonObject(),
              (QJsonObject{
                  {"OrderId", "57"},
                  {"Categories", categories},
                  {"Comment", "Trevlig chaufför"},
                  {"Client", QString(QStringLiteral("Brisvane 4.2.0, iOS ") + QSysInfo::productVersion())}}));

    // An application without "AppName" sends a client that starts with the blank.
    const QString bundle = QDir(testsupport::dataRoot()).filePath("bundle");
    QDir().mkpath(bundle);
    QFile::copy(":/app/Info.json", QDir(bundle).filePath("Info.json"));
    kit::Bundle::setMainBundleRoot(bundle);
    Outcome unnamed;
    // A null success callback must be tolerated; with nothing to count success, completion is
    // detected through waitForAnswers instead of the Outcome.
    OrvantaAPIClient::sharedClient().rateOrderId(58, {}, "", nullptr, unnamed.failure());
    ASSERT_TRUE(waitForAnswers("POST", "feedback", 2));
    // No failure callback means the second rating went through with the blank app name.
    EXPECT_EQ(unnamed.failureCalls, 0);
    EXPECT_TRUE(
        received("POST", "feedback").jsonObject().value("Client").toString().startsWith(" 4.2.0, iOS "));
}

TEST_F(DownloadsTest, BookingDetailsByMail) {
    Outcome outcome;
    OrvantaAPIClient::sharedClient().sendTripConfirmationToEmail("anna@brisvane.se", 57, outcome.done(),
                                                                 outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    EXPECT_EQ(outcome.successCalls, 1);
    // The address is passed through unchanged and the order id again becomes text.
    EXPECT_EQ(received("POST", "BookingConfirmation").jsonObject(),
              (QJsonObject{{"Email", "anna@brisvane.se"}, {"OrderId", "57"}}));

    Outcome refused;
    // An address with no domain part is refused, and the error must carry the server's reply under
    // ORVServerResponse.
    OrvantaAPIClient::sharedClient().sendTripConfirmationToEmail("anna", 57, refused.done(),
                                                                 refused.failure());
    ASSERT_TRUE(refused.waitUntilEnded());
    EXPECT_EQ(refused.failureCalls, 1);
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_TRUE(refused.error->userInfo.contains("ORVServerResponse"));
}

TEST_F(DownloadsTest, ARecruitmentTipSendsOnlyWhatWasFilledInAndIsLoggedAfterSuccess) {
    kit::UsageAnalytics& usage = kit::UsageAnalytics::sharedInstance();
    // -1 until the success callback runs; it then records how many submission events were already
    // logged, so 1 shows the event is logged before the callback is called.
    int eventsAtSuccess = -1;
    Outcome outcome;
    // Empty and null fields are left out of the body: only the company name and the email address
    // appear in the expected JSON.
    OrvantaAPIClient::sharedClient().sendRecruitmentTipWithCompanyName(
        "Bygg AB", "", QString(), "", QString(), "info@bygg.se",
        [&] {
            eventsAtSuccess = usage.events("COMPANYFORM-SUBMITTED").size();
            ++outcome.successCalls;
        },
        outcome.failure());
    ASSERT_TRUE(outcome.waitUntilEnded());
    EXPECT_EQ(received("POST", "RecruitmentTip").jsonObject(),
              (QJsonObject{{"CompanyName", "Bygg AB"}, {"EmailAddress", "info@bygg.se"}}));
    EXPECT_EQ(eventsAtSuccess, 1);

    Outcome refused;
    // This tip has a contact name but no email address and is refused; the event count stays at 1,
    // so a failed send logs nothing.
    OrvantaAPIClient::sharedClient().sendRecruitmentTipWithCompanyName("Bygg AB", "Anna", "", "", "", "",
                                                                       refused.done(), refused.failure());
    ASSERT_TRUE(refused.waitUntilEnded());
    EXPECT_EQ(refused.failureCalls, 1);
    EXPECT_EQ(usage.events("COMPANYFORM-SUBMITTED").size(), 1);
}
