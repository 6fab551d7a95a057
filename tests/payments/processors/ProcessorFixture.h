/*
 * Sets up each processor test by replacing the Braintree and Stripe gateways in the shared
 * registry with scripted ones and keeping plain pointers to them. ScriptedListener holds every key
 * request until the test answers or fails it, oldest first, and counts how often the environment
 * is asked. braintreeToken builds a client token as base64 of compact JSON, which tests alter to
 * exercise parsing. Tokenised captures what a tokenisation passes to its callbacks. A test builds
 * a platform with &listener, starts its calls, then resolves them with answer or fail.
 */
#pragma once

#include "kit/foundation/SharedRegistry.h"
#include "kit/services/payments/BraintreeGateway.h"
#include "kit/services/payments/StripeGateway.h"
#include "payments/ORVPaymentPlatformInterface.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace processortest {

/// A payment service whose key requests wait until the test answers them.
class ScriptedListener : public ORVPaymentPlatformListener {
public:
    // Counts every environment question, so tests can check when and how often the platform reads
    // it.
    bool paymentPlatformUseProductionEnvironment(const ORVPaymentPlatformInterface&) override {
        ++environmentQuestions;
        return production;
    }
    void paymentPlatformRequestClientToken(const ORVPaymentPlatformInterface& platform, KeySuccess onSuccess,
                                           ErrorFailure onFailure) override {
        // Records which platform asked and queues both callbacks without answering, so several
        // operations can be waiting on one request.
        askedBy << platform.UID();
        pending.append({std::move(onSuccess), std::move(onFailure)});
    }
    /// Answers the oldest waiting key request.
    void answer(const QString& key) {
        // ASSERT_FALSE in a void function only returns from answer, not from the test, when
        // nothing is waiting.
        ASSERT_FALSE(pending.isEmpty());
        // takeFirst removes the request before its callback runs, so a new request made from
        // inside the callback is queued behind any others.
        pending.takeFirst().success(key);
    }
    void fail(const std::optional<kit::Error>& error) {
        ASSERT_FALSE(pending.isEmpty());
        pending.takeFirst().failure(error);
    }

    struct Request {
        KeySuccess success;
        ErrorFailure failure;
    };
    bool production = false;
    int environmentQuestions = 0;
    QStringList askedBy;
    QList<Request> pending;
};

/// A Braintree client token as the booking service issues it.
inline QString braintreeToken(bool walletEnabled = true,
                              const QString& address = "https://processor.invalid/bt/",
                              const QString& environment = "sandbox") {
    const QJsonObject token{{"environment", environment},
                            {"gatewayAddress", address},
                            {"authorization", "auth-1"},
                            {"walletEnabled", walletEnabled}};
    // Compact JSON is encoded as base64 and read back as Latin-1, which is safe because base64
    // output is ASCII.
    return QString::fromLatin1(QJsonDocument(token).toJson(QJsonDocument::Compact).toBase64());
}

/// Installs scripted processors for the test.
class ProcessorTest : public testing::Test {
protected:
    void SetUp() override {
        auto braintree = std::make_unique<kit::ScriptedBraintreeGateway>();
        // The plain pointers are taken before ownership moves into the registry; they stay usable
        // only while the registry keeps these gateways.
        braintreeGateway = braintree.get();
        kit::SharedRegistry::instance().replace<kit::BraintreeGateway>(std::move(braintree));
        auto stripe = std::make_unique<kit::ScriptedStripeGateway>();
        stripeGateway = stripe.get();
        kit::SharedRegistry::instance().replace<kit::StripeGateway>(std::move(stripe));
    }

    /// What reached a tokenisation's callbacks.
    struct Tokenised {
        std::optional<ORVPaymentToken> token;
        // The outer optional is set when the failure callback ran; the inner one holds the error,
        // which may be absent.
        std::optional<std::optional<kit::Error>> failure;
        ORVPaymentPlatformInterface::TokenSuccess success() {
            // The callbacks capture this, so the Tokenised must outlive any call that may still
            // use them.
            return [this](const ORVPaymentToken& made) { token = made; };
        }
        ORVPaymentPlatformInterface::ErrorFailure failed() {
            return [this](const std::optional<kit::Error>& error) { failure = error; };
        }
    };

    ScriptedListener listener;
    kit::ScriptedBraintreeGateway* braintreeGateway = nullptr;
    kit::ScriptedStripeGateway* stripeGateway = nullptr;
};

} // namespace processortest
