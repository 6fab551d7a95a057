// The requests that change or read what the passenger pays with: the card processor's client
// token, payment methods, discount codes and the discount card.
#include "core/ORVAnonymousSignUp.h"
#include "core/ORVDiscountInformation.h"
#include "core/ORVLenientJson.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"

namespace {

const QString kPaymentMethodPath = QStringLiteral("paymentmethod");
const QString kDiscountPath = QStringLiteral("discount");
const QString kExternalProviderKey = QStringLiteral("ExternalProvider");
const QString kIsDefaultKey = QStringLiteral("IsDefault");
const QString kNameKey = QStringLiteral("Name");
const QString kIdKey = QStringLiteral("Id");
constexpr int kOK = 200;

void insertWhenGiven(QJsonObject& body, const QString& key, const QString& value) {
    if (!value.isEmpty()) {
        body.insert(key, value);
    }
}

} // namespace

namespace {

/// The error of a failed step, marked with the step.
std::optional<kit::Error> markedWithStep(std::optional<kit::Error> error, const QString& step) {
    if (error) {
        error->userInfo.insert(OrvantaAPIClient::FailedStepKey, step);
    }
    return error;
}

/// Refreshes `user` for the change made for `madeFor` once, and when `attemptsLeft` allows,
/// again after a failure.
void refreshUser(const ORVUserManager::Account& madeFor, const std::shared_ptr<ORVUser>& user,
                 const QString& customBroadcastIdentifier, std::optional<qint64> newPaymentId,
                 int attemptsLeft, std::function<void()> refreshed, OrvantaAPIClient::Failure failed) {
    ORVUserManager::sharedManager().refreshAfterChange(
        madeFor, user, customBroadcastIdentifier, newPaymentId,
        [refreshed](const std::shared_ptr<ORVUser>&) { refreshed(); },
        [madeFor, user, customBroadcastIdentifier, newPaymentId, attemptsLeft, refreshed,
         failed](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (attemptsLeft > 1) {
                refreshUser(madeFor, user, customBroadcastIdentifier, newPaymentId, attemptsLeft - 1,
                            refreshed, failed);
            } else {
                failed(operation, error);
            }
        });
}

} // namespace

void OrvantaAPIClient::sendChangeThenRefresh(const std::function<Operation(Success, Failure)>& send,
                                             const QString& customBroadcastIdentifier, bool withNewPaymentId,
                                             Success success, Failure failure) {
    // The change's operation is held until the refresh ends, because its success callback
    // receives it only then. The hold ends on every way out: failure, refresh, cancellation, and
    // the client dropping the change in flight.
    auto change = std::make_shared<Operation>();
    *change = send(
        [change, madeFor = ORVUserManager::sharedManager().accountSignedIn(), customBroadcastIdentifier,
         withNewPaymentId, success,
         failure](kit::HTTPRequestOperation& operation, const QJsonValue& responseObject) {
            const Operation held = std::exchange(*change, nullptr);
            const auto succeed = [held, responseObject, success] {
                if (success && held) {
                    success(*held, responseObject);
                }
            };
            ORVUserManager& users = ORVUserManager::sharedManager();
            const bool forThePassenger = users.isSignedIn(madeFor);
            const std::shared_ptr<ORVUser> user = users.currentUser();
            if (!forThePassenger || !user) {
                // Nobody to refresh for. A new method exists all the same: saying otherwise
                // invites a second add. Any other change made for a passenger who has signed out
                // (or in as another) meanwhile tells nothing.
                if (withNewPaymentId) {
                    succeed();
                } else if (forThePassenger) {
                    failure(operation, kit::Error{RefreshErrorDomain,
                                                  NoCurrentUserToRefresh,
                                                  {{kit::Error::LocalizedDescriptionKey,
                                                    QStringLiteral("There is no current user to refresh.")},
                                                   {FailedStepKey, RefreshStep}}});
                }
                return;
            }
            std::optional<qint64> newPaymentId;
            if (withNewPaymentId) {
                newPaymentId = newPaymentIdFromReply(responseObject);
            }
            // A new method exists once the change succeeded: reporting a failed refresh as a
            // failure would make the passenger add it again. It is refreshed once more, and if
            // that fails too the change's answer stands; the next refresh shows the method.
            const Failure refreshFailed =
                withNewPaymentId ? Failure([succeed](kit::HTTPRequestOperation&,
                                                     const std::optional<kit::Error>&) { succeed(); })
                                 : Failure([failure](kit::HTTPRequestOperation& refresh,
                                                     const std::optional<kit::Error>& error) {
                                       failure(refresh, markedWithStep(error, RefreshStep));
                                   });
            refreshUser(madeFor, user, customBroadcastIdentifier, newPaymentId, withNewPaymentId ? 2 : 1,
                        succeed, refreshFailed);
        },
        [change, failure](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            change->reset();
            failure(operation, markedWithStep(error, ChangeStep));
        });
    if (kit::HTTPRequestOperation* operation = change->get()) {
        // Held weakly: the operation keeps this connection, and an operation its client drops
        // in flight (clearing its callbacks) must not keep itself alive through it.
        const std::weak_ptr<Operation> held = change;
        QObject::connect(operation, &kit::HTTPRequestOperation::finished, operation, [held, operation] {
            if (const auto holder = held.lock(); holder && operation->isCancelled()) {
                holder->reset();
            }
        });
    }
}

void OrvantaAPIClient::getPaymentClientTokenWithId(const QString& externalProvider, Success success,
                                                   Failure failure) {
    QJsonObject query;
    insertWhenGiven(query, kExternalProviderKey, externalProvider);
    ORVAnonymousSignUp::sendRegisteringOnRefusal(
        [this, query, success](const std::shared_ptr<ORVAnonymousSignUp>& call) {
            GET(QStringLiteral("paymentclienttoken"), query, success, call->failureRegisteringOnRefusal());
        },
        std::move(failure));
}

std::optional<qint64> OrvantaAPIClient::newPaymentIdFromReply(const QJsonValue& reply) {
    return ORVLenientJson::wholeNumber(reply.toObject().value(kIdKey));
}

void OrvantaAPIClient::createPaymentMethodWithToken(const QString& token, const QString& externalProvider,
                                                    const QString& name, const QString& type,
                                                    const QString& antiFraudInfo, bool isDefault,
                                                    const QString& customBroadcastIdentifier,
                                                    std::optional<qint64> replacedPaymentTypeWithId,
                                                    Success success, Failure failure) {
    QJsonObject body{
        {QStringLiteral("Token"), token}, {QStringLiteral("Type"), type}, {kIsDefaultKey, isDefault}};
    insertWhenGiven(body, kExternalProviderKey, externalProvider);
    insertWhenGiven(body, QStringLiteral("DeviceData"), antiFraudInfo);
    insertWhenGiven(body, kNameKey, name);
    if (replacedPaymentTypeWithId) {
        body.insert(QStringLiteral("ReplacesId"), *replacedPaymentTypeWithId);
    }
    sendChangeThenRefresh(
        [this, body](Success sent, Failure failed) {
            return POST(kPaymentMethodPath, body, std::move(sent), std::move(failed),
                        Carries::PassengerChange);
        },
        customBroadcastIdentifier, true, std::move(success), std::move(failure));
}

void OrvantaAPIClient::deletePaymentMethodWithId(qint64 paymentId, Success success, Failure failure) {
    const QString path = QStringLiteral("%1/%2").arg(kPaymentMethodPath).arg(paymentId);
    sendChangeThenRefresh(
        [this, path](Success sent, Failure failed) {
            return DELETE(path, QJsonValue(), std::move(sent), std::move(failed), Carries::PassengerChange);
        },
        QString(), false, std::move(success), std::move(failure));
}

void OrvantaAPIClient::updatePaymentMethodWithId(qint64 paymentId, const QString& name, bool setDefault,
                                                 Success success, Failure failure) {
    const QJsonObject body{{kIdKey, paymentId}, {kNameKey, name}, {kIsDefaultKey, setDefault}};
    sendChangeThenRefresh(
        [this, body](Success sent, Failure failed) {
            return PUT(kPaymentMethodPath, body, std::move(sent), std::move(failed),
                       Carries::PassengerChange);
        },
        QString(), false, std::move(success), std::move(failure));
}

void OrvantaAPIClient::redeemDiscountWithCode(const QString& code, Done success, Failure failure) {
    const QJsonObject body{{QStringLiteral("Code"), code}};
    auto withoutArguments = [success](kit::HTTPRequestOperation&, const QJsonValue&) {
        if (success) {
            success();
        }
    };
    ORVAnonymousSignUp::sendRegisteringOnRefusal(
        [this, body, withoutArguments](const std::shared_ptr<ORVAnonymousSignUp>& call) {
            // Every failure goes through the refusal handling, which passes on all but a 401
            // without a current user.
            sendChangeThenRefresh(
                [this, body](Success sent, Failure failed) {
                    return PUT(kDiscountPath, body, std::move(sent), std::move(failed),
                               Carries::PassengerChange);
                },
                QString(), false, withoutArguments, call->failureRegisteringOnRefusal());
        },
        failure);
}

void OrvantaAPIClient::fetchDiscountInformationWithSuccess(Success success, Failure failure) {
    GET(
        kDiscountPath, QJsonValue(),
        [success = std::move(success)](kit::HTTPRequestOperation& operation,
                                       const QJsonValue& responseObject) {
            if (const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser()) {
                // Only an object is a card; any other answer (no body, a list) means none.
                user->setDiscountInformation(
                    operation.response().statusCode() == kOK && responseObject.isObject()
                        ? ORVDiscountInformation::discountInformationFromDictionary(responseObject.toObject())
                        : nullptr);
            }
            if (success) {
                success(operation, responseObject);
            }
        },
        std::move(failure));
}
