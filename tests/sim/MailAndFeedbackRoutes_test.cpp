/*
 * Posts a table of JSON bodies to the feedback, BookingConfirmation and RecruitmentTip routes of a
 * listening service and checks each status. Every 400 answer must carry a Message, and no other
 * answer may carry one. The rows pin down the accepted shapes: ratings given as numbers or decimal
 * text, with 0 and 6 refused; OrderId as text; an email containing @; and required company fields.
 * Finally it checks that all eight feedback posts were recorded, refused ones included.
 */
#include "SimClient.h"

#include "sim/BookingService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

TEST(MailAndFeedbackRoutes, AcceptWellFormedBodiesAndExplainTheRest) {
    sim::BookingService service;
    ASSERT_NE(service.listen(0), 0);
    simtest::HttpClient client(service.baseUrl());
    // Two valid ratings, shared by several rows.
    const QJsonArray ratings{QJsonObject{{"Category", "Driver"}, {"Rating", 5}},
                             QJsonObject{{"Category", "Car"}, {"Rating", 3}}};
    struct Case {
        const char* path;
        QJsonObject body;
        int status;
    };
    // Each 400 row breaks one rule. For feedback: a rating text of zero or a word, a numeric
    // OrderId, a rating of 6, or missing Comment and Client. For BookingConfirmation: an email
    // without @, or no OrderId. For RecruitmentTip: no company name, no email address, or a phone
    // number sent as a JSON number.
    const Case cases[] = {
        {"feedback",
         {{"OrderId", "57"}, {"Categories", ratings}, {"Comment", ""}, {"Client", "Brisvane 4.2.0, iOS 17"}},
         200},
        {"feedback",
         {{"OrderId", "57"}, {"Categories", QJsonArray{}}, {"Comment", "Bra"}, {"Client", " 4.2.0"}},
         200},
        {"feedback",
         {{"OrderId", "57"},
          {"Categories", QJsonArray{QJsonObject{{"Category", "driver"}, {"Rating", "4.000000"}}}},
          {"Comment", ""},
          {"Client", "x"}},
         200},
        {"feedback",
         {{"OrderId", "57"},
          {"Categories", QJsonArray{QJsonObject{{"Category", "driver"}, {"Rating", "0.000000"}}}},
          {"Comment", ""},
          {"Client", "x"}},
         400},
        {"feedback",
         {{"OrderId", "57"},
          {"Categories", QJsonArray{QJsonObject{{"Category", "driver"}, {"Rating", "many"}}}},
          {"Comment", ""},
          {"Client", "x"}},
         400},
        {"feedback", {{"OrderId", 57}, {"Categories", ratings}, {"Comment", ""}, {"Client", "x"}}, 400},
        {"feedback",
         {{"OrderId", "57"},
          {"Categories", QJsonArray{QJsonObject{{"Category", "Car"}, {"Rating", 6}}}},
          {"Comment", ""},
          {"Client", "x"}},
         400},
        {"feedback", {{"OrderId", "57"}, {"Categories", ratings}}, 400},
        {"BookingConfirmation", {{"Email", "anna@brisvane.se"}, {"OrderId", "57"}}, 200},
        {"BookingConfirmation", {{"Email", "anna"}, {"OrderId", "57"}}, 400},
        {"BookingConfirmation", {{"Email", "anna@brisvane.se"}}, 400},
        {"RecruitmentTip", {{"CompanyName", "Bygg AB"}, {"EmailAddress", "info@bygg.se"}}, 200},
        {"RecruitmentTip",
         {{"CompanyName", "Bygg AB"},
          {"ContactPerson", "Anna"},
          {"OrganizationNumber", "556677-8899"},
          {"Address", "Storgatan 1"},
          {"PhoneNumber", "+46812345678"},
          {"EmailAddress", "info@bygg.se"}},
         200},
        {"RecruitmentTip", {{"CompanyName", "Bygg AB"}}, 400},
        {"RecruitmentTip", {{"EmailAddress", "info@bygg.se"}}, 400},
        {"RecruitmentTip", {{"CompanyName", "Bygg AB"}, {"PhoneNumber", 46812345678.0}}, 400},
    };
    // Each row is posted as a JSON body with its Content-Type set, so routing and validation
    // decide the status.
    for (const Case& c : cases) {
        const simtest::Response response = client.exchange("POST", c.path, QJsonDocument(c.body).toJson(),
                                                           {{"Content-Type", "application/json"}});
        EXPECT_EQ(response.status, c.status) << c.path << " " << QJsonDocument(c.body).toJson().constData();
        const QJsonObject answer = QJsonDocument::fromJson(response.body).object();
        // A Message is required exactly when the status is 400, so a 200 carrying one fails as
        // well.
        EXPECT_EQ(answer.contains("Message"), c.status == 400) << c.path;
    }
    // Eight rows post to feedback, four of them refused; all eight count, so validation failures
    // are still logged as requests.
    EXPECT_EQ(service.requests("POST", "feedback").size(), 8);
}
