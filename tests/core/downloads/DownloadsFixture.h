#pragma once

#include "core/OrvantaAPIClient.h"
#include "kit/foundation/NotificationCenter.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace downloadstest {

/// Counts the notifications called `name` while it lives.
class NotificationCounter : public QObject {
public:
    explicit NotificationCounter(const QString& name) {
        kit::NotificationCenter::defaultCenter().addObserver(this, name,
                                                             [this](const kit::Notification&) { ++count; });
    }
    int count = 0;
};

/// The shared client pointed at a fresh stand-in.
class DownloadsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    }

    /// Waits until the service has received `count` requests for `method` `path` and the client
    /// has handled every answer.
    bool waitForAnswers(const QString& method, const QString& path, qsizetype count = 1) {
        return testsupport::waitFor([&] {
            return service.requests(method, path).size() >= count &&
                   OrvantaAPIClient::sharedClient().operations().isEmpty();
        });
    }

    sim::Request received(const QString& method, const QString& path) const {
        const std::optional<sim::Request> request = service.lastRequest(method, path);
        EXPECT_TRUE(request.has_value()) << method.toStdString() << " " << path.toStdString();
        return request.value_or(sim::Request{});
    }

    sim::BookingService service;
};

} // namespace downloadstest
