/*
 * Keeps the card-processor adapters keyed by identifier and resolves the active one on each call
 * from the client configuration, falling back to the first one registered. Adding a card runs
 * getPaymentTokenWithNumber (the adapter tokenises), then savePaymentMethodWithToken, which asks
 * the adapter for device data before the booking-service POST. Updates and deletes go straight to
 * the booking-service client without any adapter. The adapters call back through the listener
 * overrides to learn the environment and fetch their client key. m_platforms and
 * m_fallbackPlatform are the only state, and every operation reads both through paymentPlatform.
 */
#include "payments/ORVPaymentManager.h"

#include "core/ORVClientConfigManager.h"
#include "core/OrvantaAPIClient.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/net/PassengerChanges.h"
#include "payments/ORVBraintreePlatform.h"
#include "payments/ORVStripePlatform.h"

namespace {

// Looked up case-sensitively in the reply object, so a differently cased key counts as no token.
const QString kTokenKey = QStringLiteral("Token");

} // namespace

// Each adapter is constructed with this service. Braintree goes first and so becomes the fallback.
ORVPaymentManager::ORVPaymentManager() {
    registerPlatform(std::make_shared<ORVBraintreePlatform>(this));
    registerPlatform(std::make_shared<ORVStripePlatform>(this));
}

ORVPaymentManager::~ORVPaymentManager() {
    // The adapters may outlive the service in a caller's hands; they must not reach back.
    for (const auto& platform : std::as_const(m_platforms)) {
        // Only delegates that still point here are cleared. An adapter already handed to another
        // delegate keeps it.
        if (platform && platform->delegate() == this) {
            platform->setDelegate(nullptr);
        }
    }
}

ORVPaymentManager& ORVPaymentManager::sharedInstance() {
    return kit::shared<ORVPaymentManager>();
}

std::shared_ptr<ORVPaymentPlatformInterface> ORVPaymentManager::paymentPlatform() const {
    // Read on every call, so a change of provider in the configuration takes effect without
    // registering anything again.
    const QString provider = ORVClientConfigManager::sharedManager().creditCardPaymentsProvider();
    if (!provider.isEmpty()) {
        // The provider name is lower-cased but registerPlatform stores UIDs unchanged. Only an
        // adapter whose UID is all lower case can be found here; for example "Stripe" in the
        // configuration looks up "stripe".
        if (const auto platform = m_platforms.value(provider.toLower())) {
            return platform;
        }
    }
    // An empty or unknown provider gives the fallback, which is null until something is
    // registered.
    return m_fallbackPlatform;
}

void ORVPaymentManager::registerPlatform(const std::shared_ptr<ORVPaymentPlatformInterface>& platform) {
    // A null adapter, or one without an identifier, is dropped silently.
    if (!platform || platform->UID().isEmpty()) {
        return;
    }
    // Captured before the insert so the fallback check below can tell whether the fallback itself
    // is being replaced.
    const auto replaced = m_platforms.value(platform->UID());
    m_platforms.insert(platform->UID(), platform);
    // Example: register A (fallback A), then B (fallback stays A), then A2 with A's UID. Then
    // replaced == A == fallback, so A2 becomes the fallback.
    if (!m_fallbackPlatform || m_fallbackPlatform == replaced) {
        m_fallbackPlatform = platform;
    }
}

void ORVPaymentManager::registerCardWithNumber(const QString& number, const QString& exiprationMonth,
                                               const QString& expirationYear, const QString& cvv,
                                               const QString& name, bool isDefault,
                                               const QString& customBroadcastIdentifier,
                                               std::optional<qint64> replacedPaymentTypeWithId,
                                               SaveSuccess success, SaveFailure failure) {
    // The processor's key and the card's token come before the card is sent: they are part of
    // the passenger's change.
    const kit::PassengerChanges::Scope change;
    // The success callback captures `this`, so the save step runs on this service once the adapter
    // returns the token.
    getPaymentTokenWithNumber(
        number, exiprationMonth, expirationYear, cvv,
        [this, name, isDefault, customBroadcastIdentifier, replacedPaymentTypeWithId, success,
         failure](const ORVPaymentToken& token) {
            // Only the token's id reaches the booking service, always as the credit-card type.
            savePaymentMethodWithToken(token.tokenId(), name, CreditCardType, isDefault,
                                       customBroadcastIdentifier, replacedPaymentTypeWithId, success,
                                       failure);
        },
        [failure](const std::optional<kit::Error>& error) {
            if (failure) {
                // A tokenising failure has no booking-service response to pass on, hence nullopt
                // for it.
                failure(std::nullopt, error);
            }
        });
}

void ORVPaymentManager::getPaymentTokenWithNumber(const QString& number, const QString& expirationMonth,
                                                  const QString& expirationYear, const QString& cvv,
                                                  TokenSuccess success, ErrorFailure failure) {
    const auto platform = paymentPlatform();
    // Without an adapter the failure runs with no error value and `success` never runs.
    if (!platform) {
        if (failure) {
            failure(std::nullopt);
        }
        return;
    }
    // The card lives only for this call; the adapter copies what it sends.
    const ORVCardInfo cardInfo(number, expirationMonth, expirationYear, cvv);
    // Both callbacks are moved into the adapter, which decides when and whether they run.
    platform->getPaymentTokenFrom(cardInfo, std::move(success), std::move(failure));
}

void ORVPaymentManager::savePaymentMethodWithToken(const QString& token, const QString& name,
                                                   const QString& type, bool isDefault,
                                                   const QString& customBroadcastIdentifier,
                                                   std::optional<qint64> replacedPaymentTypeWithId,
                                                   SaveSuccess success, SaveFailure failure) {
    const auto platform = paymentPlatform();
    // An empty provider is sent when no adapter is active.
    const QString externalProvider = platform ? platform->UID() : QString();
    // Device data is fetched first. `failure` already has the SaveFailure shape, so it is passed
    // through unchanged.
    getAntiFraudInfoWithSuccess(
        [token, externalProvider, name, type, isDefault, customBroadcastIdentifier, replacedPaymentTypeWithId,
         success, failure](const std::optional<QString>& deviceData) {
            OrvantaAPIClient::sharedClient().createPaymentMethodWithToken(
                token, externalProvider, name, type, deviceData.value_or(QString()), isDefault,
                customBroadcastIdentifier, replacedPaymentTypeWithId,
                [success](kit::HTTPRequestOperation& operation, const QJsonValue& reply) {
                    if (success) {
                        // The caller gets the HTTP response head from the operation together with
                        // the decoded reply.
                        success(operation.response(), reply);
                    }
                },
                [failure](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
                    if (failure) {
                        failure(operation.response(), error);
                    }
                });
        },
        failure);
}

void ORVPaymentManager::updatePaymentMethodWithId(qint64 paymentId, const QString& name, bool isDefault,
                                                  Done success, UpdateFailure failure) {
    // Goes to the booking service directly; the active adapter plays no part in an update.
    OrvantaAPIClient::sharedClient().updatePaymentMethodWithId(
        paymentId, name, isDefault,
        [success](kit::HTTPRequestOperation&, const QJsonValue&) {
            if (success) {
                success();
            }
        },
        [failure](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (failure) {
                failure(operation.response(), error);
            }
        });
}

void ORVPaymentManager::deleteCardWithId(qint64 paymentId, Done completion) {
    OrvantaAPIClient::sharedClient().deletePaymentMethodWithId(
        paymentId,
        [completion](kit::HTTPRequestOperation&, const QJsonValue&) {
            if (completion) {
                completion();
            }
        },
        [completion](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {
            if (completion) {
                completion();
            }
        });
}

void ORVPaymentManager::getAntiFraudInfoWithSuccess(AntiFraudSuccess success, SaveFailure failure) {
    const auto platform = paymentPlatform();
    // Unlike tokenising, having no adapter is not an error here: `success` gets nullopt and a save
    // still goes ahead without device data.
    if (!platform) {
        if (success) {
            success(std::nullopt);
        }
        return;
    }
    // An adapter failure is reported as a SaveFailure with no response, since nothing was sent to
    // the booking service.
    platform->getAntiFraudInfoOnSuccess(std::move(success),
                                        [failure](const std::optional<kit::Error>& error) {
                                            if (failure) {
                                                failure(std::nullopt, error);
                                            }
                                        });
}

void ORVPaymentManager::getPaymentInfoEntryViewControllerForType(
    unsigned type, const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>& delegate,
    ORVPaymentPlatformInterface::ScreenCompletion onCompletion,
    ORVPaymentPlatformInterface::Failure onFailure) {
    if (const auto platform = paymentPlatform()) {
        platform->getPaymentInfoEntryViewControllerForType(type, delegate, std::move(onCompletion),
                                                           std::move(onFailure));
    } else if (onFailure) {
        // The failure callback takes no arguments, so it says nothing about why no screen was
        // made.
        onFailure();
    }
}

ORVPaymentCreditCardValidator* ORVPaymentManager::getCreditCardValidator() {
    const auto platform = paymentPlatform();
    // The pointer refers to the validator inside the adapter. The local shared_ptr is released on
    // return, so the pointer stays usable only while this service still holds that adapter in
    // m_platforms or as the fallback.
    return platform ? &platform->getCreditCardValidator() : nullptr;
}

bool ORVPaymentManager::paymentPlatformUseProductionEnvironment(const ORVPaymentPlatformInterface&) {
    // The asking adapter is ignored; every adapter gets the same answer.
    return OrvantaAPIClient::sharedClient().useProduction();
}

std::optional<QString> ORVPaymentManager::clientTokenFromReply(const QJsonValue& reply) {
    const QJsonValue token = reply.toObject().value(kTokenKey);
    // Examples: {"Token": "abc"} gives "abc"; {"Token": ""}, {"Token": 5} or a reply with no
    // "Token" each give nullopt.
    return token.isString() && !token.toString().isEmpty() ? std::optional<QString>(token.toString())
                                                           : std::nullopt;
}

void ORVPaymentManager::paymentPlatformRequestClientToken(const ORVPaymentPlatformInterface& platform,
                                                          KeySuccess onSuccess, ErrorFailure onFailure) {
    OrvantaAPIClient::sharedClient().getPaymentClientTokenWithId(
        platform.UID(),
        [onSuccess, onFailure](kit::HTTPRequestOperation&, const QJsonValue& reply) {
            if (const std::optional<QString> token = clientTokenFromReply(reply)) {
                if (onSuccess) {
                    onSuccess(*token);
                }
            } else if (onFailure) {
                // A successful HTTP reply without a usable token still ends in onFailure, with no
                // error value.
                onFailure(std::nullopt);
            }
        },
        [onFailure](kit::HTTPRequestOperation&, const std::optional<kit::Error>& error) {
            if (onFailure) {
                // A transport or HTTP failure forwards the client's error value, which may itself
                // be nullopt.
                onFailure(error);
            }
        });
}
