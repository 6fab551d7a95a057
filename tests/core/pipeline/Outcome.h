/*
 * Records what the success and failure callbacks of one request received: call counts, body or
 * error, status code and the order of calls. The callbacks capture this, so the Outcome must
 * outlive the request. ended becomes true on the first callback, and waitUntilEnded polls it
 * through testsupport::waitFor.
 */
#pragma once

#include "core/ORVHTTPRequestOperationManager.h"
#include "support/TestSupport.h"

#include <memory>

namespace pipelinetest {

/// What reached the callbacks of one request.
struct Outcome {
    int successCalls = 0;
    int failureCalls = 0;
    QJsonValue body;
    std::optional<kit::Error> error;
    int status = 0;
    QStringList order;

    bool ended() const { return successCalls + failureCalls > 0; }

    ORVHTTPRequestOperationManager::Success success() {
        return [this](kit::HTTPRequestOperation& operation, const QJsonValue& responseObject) {
            ++successCalls;
            body = responseObject;
            status = operation.response().statusCode();
            order << QStringLiteral("success");
        };
    }
    ORVHTTPRequestOperationManager::Failure failure() {
        return [this](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& value) {
            ++failureCalls;
            error = value;
            status = operation.response().statusCode();
            order << QStringLiteral("failure");
        };
    }

    bool waitUntilEnded() {
        return testsupport::waitFor([this] { return ended(); });
    }
};

} // namespace pipelinetest
