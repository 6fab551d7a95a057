/*
 * Turns a base64 JSON client token into a BraintreeClient and implements the gateway twice.
 * BraintreeGatewayStandIn posts cards and wallet e-mails to paths under the token's gateway
 * address and reads each reply into a payment method. ScriptedBraintreeGateway answers
 * synchronously from fields a test sets and counts the calls. Both make clients through
 * BraintreeClient::fromClientToken, so a token rejected there is rejected by either gateway.
 * Replies pass through readingMethod, which turns a JSON answer into a BraintreePaymentMethod or a
 * malformed-reply error before the caller's completion runs.
 */
#include "kit/services/payments/BraintreeGateway.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/services/payments/ProcessorRequest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace kit {

namespace {

Error invalidToken() {
    return Error{BraintreeGateway::ErrorDomain,
                 BraintreeGateway::InvalidClientTokenCode,
                 {{Error::LocalizedDescriptionKey, QStringLiteral("The client token is not valid.")}}};
}

// A reply is a method only with a non-empty string nonce, a string kind, and an e-mail that is a
// string when present; {"nonce":"n1","kind":"card"} gives a card method with an empty e-mail.
std::optional<BraintreePaymentMethod> methodOf(const QJsonObject& answer) {
    const QJsonValue nonce = answer.value(QStringLiteral("nonce"));
    const QJsonValue kind = answer.value(QStringLiteral("kind"));
    const QJsonValue email = answer.value(QStringLiteral("email"));
    if (!nonce.isString() || nonce.toString().isEmpty() || !kind.isString() ||
        (answer.contains(QStringLiteral("email")) && !email.isString())) {
        return std::nullopt;
    }
    // Only kind "wallet" marks a wallet account, and only then is the e-mail kept.
    const bool isWallet = kind.toString() == QLatin1String("wallet");
    return BraintreePaymentMethod{nonce.toString(), isWallet, isWallet ? email.toString() : QString()};
}

/// Reads a vaulting reply into a method, or a clean error when it is not one.
ProcessorRequest::Completion readingMethod(BraintreeGateway::Completion completion) {
    return [completion](const std::optional<QJsonObject>& answer, const std::optional<Error>& error) {
        // No answer means the request failed; its error goes on unchanged.
        if (!answer) {
            completion(std::nullopt, error);
            return;
        }
        if (const auto method = methodOf(*answer)) {
            completion(method, std::nullopt);
        } else {
            // An unreadable answer is reported in ErrorDomain whichever request made it, wallet
            // linking included.
            completion(std::nullopt,
                       Error{BraintreeGateway::ErrorDomain,
                             ProcessorRequest::MalformedReplyCode,
                             {{Error::LocalizedDescriptionKey,
                               QStringLiteral("The card processor's reply could not be read.")}}});
        }
    };
}

QString environmentName(BraintreeEnvironment environment) {
    // Any environment other than Production is named sandbox.
    return environment == BraintreeEnvironment::Production ? QStringLiteral("production")
                                                           : QStringLiteral("sandbox");
}

} // namespace

std::shared_ptr<BraintreeClient> BraintreeClient::fromClientToken(const QString& clientToken,
                                                                  std::optional<Error>* error) {
    // Any character outside base64 aborts the decoding, and the token is rejected.
    const auto decoded =
        QByteArray::fromBase64Encoding(clientToken.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // A decoded text that is not a JSON object gives an empty object, whose missing fields fail
    // the checks below.
    const QJsonObject token = decoded ? QJsonDocument::fromJson(*decoded).object() : QJsonObject();
    const QJsonValue environment = token.value(QStringLiteral("environment"));
    const QJsonValue address = token.value(QStringLiteral("gatewayAddress"));
    const QJsonValue authorization = token.value(QStringLiteral("authorization"));
    const QJsonValue wallet = token.value(QStringLiteral("walletEnabled"));
    const QUrl gatewayAddress(address.toString(), QUrl::StrictMode);
    // The address must pass ProcessorRequest::isAllowedAddress; walletEnabled may be absent, which
    // toBool turns into false, but may not be of another type.
    const bool wellFormed = (environment == QJsonValue(QStringLiteral("sandbox")) ||
                             environment == QJsonValue(QStringLiteral("production"))) &&
                            address.isString() && ProcessorRequest::isAllowedAddress(gatewayAddress) &&
                            authorization.isString() && !authorization.toString().isEmpty() &&
                            (wallet.isUndefined() || wallet.isBool());
    if (!clientToken.isEmpty() && decoded && wellFormed) {
        return std::make_shared<BraintreeClient>(environment.toString() == QLatin1String("production")
                                                     ? BraintreeEnvironment::Production
                                                     : BraintreeEnvironment::Sandbox,
                                                 gatewayAddress, authorization.toString(), wallet.toBool());
    }
    // The error pointer may be null, in which case the failure shows only as the null result.
    if (error) {
        *error = invalidToken();
    }
    return nullptr;
}

QString BraintreeDataCollector::collectDeviceData() const {
    const QJsonObject data{{QStringLiteral("sessionId"), m_sessionId},
                           {QStringLiteral("environment"), environmentName(m_environment)}};
    return QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
}

BraintreeGateway& BraintreeGateway::shared() {
    return SharedRegistry::instance().get<BraintreeGateway>(
        [] { return std::make_unique<BraintreeGatewayStandIn>(); });
}

std::shared_ptr<BraintreeClient> BraintreeGatewayStandIn::clientWithToken(const QString& clientToken,
                                                                          std::optional<Error>* error) {
    return BraintreeClient::fromClientToken(clientToken, error);
}

void BraintreeGatewayStandIn::vaultCard(const BraintreeClient& client, const BraintreeCardRequest& card,
                                        QObject* context, Completion completion) {
    const QJsonObject body{{QStringLiteral("number"), card.number},
                           {QStringLiteral("expirationMonth"), card.expirationMonth},
                           {QStringLiteral("expirationYear"), card.expirationYear},
                           {QStringLiteral("cvv"), card.cvv},
                           {QStringLiteral("validate"), card.shouldValidate}};
    // resolved follows URL rules: a gateway path /api/ gives /api/cards, while /api without the
    // trailing slash gives /cards.
    ProcessorRequest::post(client.gatewayAddress().resolved(QUrl(QStringLiteral("cards"))),
                           client.authorization(), body, ErrorDomain, context,
                           readingMethod(std::move(completion)));
}

std::unique_ptr<BraintreeDataCollector>
BraintreeGatewayStandIn::dataCollector(const BraintreeClient&, BraintreeEnvironment environment) {
    QRandomGenerator* random = QRandomGenerator::global();
    // Two random 64-bit numbers in hex, without zero padding, so the id's length varies up to 32
    // characters; a number 255 adds just ff.
    const QString session =
        QString::number(random->generate64(), 16) + QString::number(random->generate64(), 16);
    return std::make_unique<BraintreeDataCollector>(environment, session);
}

// Wallet linking is always offered here, whatever the token's walletEnabled says.
std::optional<Error> BraintreeGatewayStandIn::prepareWallet(const BraintreeClient&) {
    return std::nullopt;
}

void BraintreeGatewayStandIn::linkWallet(const BraintreeClient& client, const QString& email,
                                         QObject* context, Completion completion) {
    ProcessorRequest::post(client.gatewayAddress().resolved(QUrl(QStringLiteral("wallet"))),
                           client.authorization(), QJsonObject{{QStringLiteral("email"), email}},
                           WalletErrorDomain, context, readingMethod(std::move(completion)));
}

std::shared_ptr<BraintreeClient> ScriptedBraintreeGateway::clientWithToken(const QString& clientToken,
                                                                           std::optional<Error>* error) {
    auto client = BraintreeClient::fromClientToken(clientToken, error);
    // Only clients actually made are counted.
    clientsMade += client ? 1 : 0;
    return client;
}

void ScriptedBraintreeGateway::vaultCard(const BraintreeClient&, const BraintreeCardRequest& card, QObject*,
                                         Completion completion) {
    // Counted before answering, so the first default nonce is scripted-nonce-1.
    ++vaults;
    lastShouldValidate = card.shouldValidate;
    // A scripted error wins over a scripted method, and the completion runs before vaultCard
    // returns.
    if (error) {
        completion(std::nullopt, error);
    } else {
        completion(method.value_or(BraintreePaymentMethod{QStringLiteral("scripted-nonce-%1").arg(vaults),
                                                          false, QString()}),
                   std::nullopt);
    }
}

std::unique_ptr<BraintreeDataCollector>
ScriptedBraintreeGateway::dataCollector(const BraintreeClient&, BraintreeEnvironment environment) {
    ++collectorsMade;
    collectorEnvironments << environment;
    return std::make_unique<BraintreeDataCollector>(environment, QStringLiteral("scripted-session"));
}

std::optional<Error> ScriptedBraintreeGateway::prepareWallet(const BraintreeClient&) {
    return walletPreparationError;
}

void ScriptedBraintreeGateway::linkWallet(const BraintreeClient& client, const QString&, QObject* context,
                                          Completion completion) {
    // Linking is answered as a vault of an empty card: it raises vaults, sets lastShouldValidate
    // to the request default true, and ignores the e-mail.
    vaultCard(client, {}, context, std::move(completion));
}

} // namespace kit
