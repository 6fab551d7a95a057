#include "SimClient.h"

#include "sim/BookingService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

TEST(OrderRoutes, AnswerAStoredOrderToASignedPassengerOnly) {
    sim::BookingService service;
    service.envelope().setEnforced(false);
    ASSERT_NE(service.listen(0), 0);
    simtest::HttpClient client(service.baseUrl());
    service.orders().add(QJsonObject{{"OrderId", 4711}, {"Status", "completed"}});

    const auto stored = client.exchange("GET", "booking/4711?u=anna");
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(stored.body).object().value("Status").toString(), "completed");

    const auto unknown = client.exchange("GET", "booking/4712?u=anna");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_FALSE(QJsonDocument::fromJson(unknown.body).object().value("Message").toString().isEmpty());

    EXPECT_EQ(client.exchange("GET", "booking/4711").status, 401);
    EXPECT_EQ(client.exchange("GET", "booking/abc?u=anna").status, 404);
}
