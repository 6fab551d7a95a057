#pragma once

#include "kit/foundation/Error.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace kit {

enum class BraintreeEnvironment { Sandbox, Production };

/// A Braintree client, made from a client token that the booking service issues. The token is
/// base64 JSON: "environment" ("sandbox" or "production"), "gatewayAddress" (where the processor
/// is reached), "authorization" (the credential of its requests) and "walletEnabled".
class BraintreeClient {
public:
    BraintreeClient(BraintreeEnvironment environment, QUrl gatewayAddress, QString authorization,
                    bool walletEnabled)
        : m_environment(environment), m_gatewayAddress(std::move(gatewayAddress)),
          m_authorization(std::move(authorization)), m_walletEnabled(walletEnabled) {}

    /// The client of a token; none, with `error` set, for a token that is not base64 JSON of the
    /// form above or whose address may not receive card data (https or loopback only).
    static std::shared_ptr<BraintreeClient> fromClientToken(const QString& clientToken,
                                                            std::optional<Error>* error);

    BraintreeEnvironment environment() const { return m_environment; }
    QUrl gatewayAddress() const { return m_gatewayAddress; }
    QString authorization() const { return m_authorization; }
    /// Whether the token carries a wallet (PayPal) configuration.
    bool isWalletEnabled() const { return m_walletEnabled; }

private:
    BraintreeEnvironment m_environment;
    QUrl m_gatewayAddress;
    QString m_authorization;
    bool m_walletEnabled;
};

/// A card to vault: the texts as typed, and whether the processor checks the card while vaulting.
struct BraintreeCardRequest {
    QString number;
    QString expirationMonth;
    QString expirationYear;
    QString cvv;
    bool shouldValidate = true;
};

/// What vaulting answered: the single-use nonce, and for a wallet account its e-mail.
struct BraintreePaymentMethod {
    QString nonce;
    bool isWalletAccount = false;
    QString email;
};

/// Collects the fraud-check device data of one environment.
class BraintreeDataCollector {
public:
    BraintreeDataCollector(BraintreeEnvironment environment, QString sessionId)
        : m_environment(environment), m_sessionId(std::move(sessionId)) {}

    BraintreeEnvironment environment() const { return m_environment; }
    /// The device data as a JSON text ("sessionId", "environment").
    QString collectDeviceData() const;

private:
    BraintreeEnvironment m_environment;
    QString m_sessionId;
};

/// The Braintree card processor as the payment adapter uses it. Callbacks run on the main
/// thread, and not at all once their context object is gone.
class BraintreeGateway {
public:
    using Completion = std::function<void(const std::optional<BraintreePaymentMethod>& method,
                                          const std::optional<Error>& error)>;

    static inline const QString ErrorDomain = QStringLiteral("kit.braintree");
    /// The client token is not one (code of `ErrorDomain`).
    static constexpr qint64 InvalidClientTokenCode = 1;
    /// The domain of wallet failures; code 1: the client token holds no wallet configuration.
    static inline const QString WalletErrorDomain = QStringLiteral("kit.braintree.wallet");
    static constexpr qint64 NoWalletConfigurationCode = 1;

    virtual ~BraintreeGateway() = default;

    /// The process's gateway: the stand-in talking to the processor's service, unless a test
    /// installed another (`SharedRegistry::replace`).
    static BraintreeGateway& shared();

    virtual std::shared_ptr<BraintreeClient> clientWithToken(const QString& clientToken,
                                                             std::optional<Error>* error) = 0;
    virtual void vaultCard(const BraintreeClient& client, const BraintreeCardRequest& card, QObject* context,
                           Completion completion) = 0;
    virtual std::unique_ptr<BraintreeDataCollector> dataCollector(const BraintreeClient& client,
                                                                  BraintreeEnvironment environment) = 0;
    /// Readies wallet linking for the client; an error when it cannot be offered.
    virtual std::optional<Error> prepareWallet(const BraintreeClient& client) = 0;
    /// Links the wallet account of `email`, answering its nonce and e-mail.
    virtual void linkWallet(const BraintreeClient& client, const QString& email, QObject* context,
                            Completion completion) = 0;
};

/// The gateway as a stand-in: it talks HTTP to the processor's address in the client token
/// ("cards", "wallet" under it).
class BraintreeGatewayStandIn : public BraintreeGateway {
public:
    std::shared_ptr<BraintreeClient> clientWithToken(const QString& clientToken,
                                                     std::optional<Error>* error) override;
    void vaultCard(const BraintreeClient& client, const BraintreeCardRequest& card, QObject* context,
                   Completion completion) override;
    std::unique_ptr<BraintreeDataCollector> dataCollector(const BraintreeClient& client,
                                                          BraintreeEnvironment environment) override;
    std::optional<Error> prepareWallet(const BraintreeClient& client) override;
    void linkWallet(const BraintreeClient& client, const QString& email, QObject* context,
                    Completion completion) override;
};

/// A gateway whose answers a test scripts; it answers at once and counts what it was asked.
class ScriptedBraintreeGateway : public BraintreeGateway {
public:
    std::shared_ptr<BraintreeClient> clientWithToken(const QString& clientToken,
                                                     std::optional<Error>* error) override;
    void vaultCard(const BraintreeClient& client, const BraintreeCardRequest& card, QObject* context,
                   Completion completion) override;
    std::unique_ptr<BraintreeDataCollector> dataCollector(const BraintreeClient& client,
                                                          BraintreeEnvironment environment) override;
    std::optional<Error> prepareWallet(const BraintreeClient& client) override;
    void linkWallet(const BraintreeClient& client, const QString& email, QObject* context,
                    Completion completion) override;

    /// The answer of every vaulting and linking; a nonce "scripted-nonce-<n>" when not set.
    std::optional<BraintreePaymentMethod> method;
    std::optional<Error> error;
    std::optional<Error> walletPreparationError;
    int clientsMade = 0;
    int vaults = 0;
    int collectorsMade = 0;
    QList<BraintreeEnvironment> collectorEnvironments;
    /// The validation switch of the last vaulted card.
    bool lastShouldValidate = false;
};

} // namespace kit
