#pragma once

#include "kit/net/HTTPURLResponse.h"
#include "payments/ORVPaymentPlatformInterface.h"
#include "payments/ORVPaymentPlatformListener.h"

#include <QJsonValue>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

/// The payment service: the card-processor adapters by identifier, the one that is active, and
/// the processor-neutral operations on cards and payment methods. It is also what the adapters
/// ask for their processor key and the environment.
///
/// Card numbers, codes, tokens, keys and device data pass through it and are never logged.
class ORVPaymentManager : public ORVPaymentPlatformListener {
public:
    using Platforms = QMap<QString, std::shared_ptr<ORVPaymentPlatformInterface>>;
    /// The booking service's answer to a change: the reply's head and its decoded body.
    using SaveSuccess = std::function<void(const kit::HTTPURLResponse& response, const QJsonValue& reply)>;
    /// The reply's head when the booking service answered, and the error value, if any.
    using SaveFailure = std::function<void(const std::optional<kit::HTTPURLResponse>& response,
                                           const std::optional<kit::Error>& error)>;
    using TokenSuccess = ORVPaymentPlatformInterface::TokenSuccess;
    using ErrorFailure = ORVPaymentPlatformInterface::ErrorFailure;
    using AntiFraudSuccess = ORVPaymentPlatformInterface::AntiFraudSuccess;
    using Done = std::function<void()>;
    using UpdateFailure =
        std::function<void(const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error)>;

    /// The "Type" of a card and of an online-wallet account.
    static inline const QString CreditCardType = QStringLiteral("creditcard");
    static inline const QString PayPalType = QStringLiteral("paypal");

    /// Made with the Braintree adapter and then the Stripe adapter, the first the fallback.
    ORVPaymentManager();
    ~ORVPaymentManager() override;
    ORVPaymentManager(const ORVPaymentManager&) = delete;
    ORVPaymentManager& operator=(const ORVPaymentManager&) = delete;

    static ORVPaymentManager& sharedInstance();

    /// The active adapter, chosen on every call: the one the client configuration names
    /// ("CreditCardPaymentsProvider", in any letter case), else the fallback; none while no
    /// adapter is registered.
    std::shared_ptr<ORVPaymentPlatformInterface> paymentPlatform() const;

    /// Registers an adapter under its identifier, replacing one registered there before; the first
    /// one registered becomes the fallback (and a replaced fallback is replaced as fallback too).
    /// An adapter without an identifier is skipped.
    void registerPlatform(const std::shared_ptr<ORVPaymentPlatformInterface>& platform);

    /// Tokenises the card with the active adapter and saves it as a card method. A tokenising
    /// failure reports no response and sends nothing to the booking service.
    void registerCardWithNumber(const QString& number, const QString& exiprationMonth,
                                const QString& expirationYear, const QString& cvv, const QString& name,
                                bool isDefault, const QString& customBroadcastIdentifier,
                                std::optional<qint64> replacedPaymentTypeWithId, SaveSuccess success,
                                SaveFailure failure);
    /// Tokenises only (for a passenger without an account yet).
    void getPaymentTokenWithNumber(const QString& number, const QString& expirationMonth,
                                   const QString& expirationYear, const QString& cvv, TokenSuccess success,
                                   ErrorFailure failure);
    /// Fetches the device data, then POST "paymentmethod" with the active adapter's identifier and
    /// a refresh of the current user; `success` runs after the refresh.
    void savePaymentMethodWithToken(const QString& token, const QString& name, const QString& type,
                                    bool isDefault, const QString& customBroadcastIdentifier,
                                    std::optional<qint64> replacedPaymentTypeWithId, SaveSuccess success,
                                    SaveFailure failure);
    /// PUT "paymentmethod", then a refresh of the current user.
    void updatePaymentMethodWithId(qint64 paymentId, const QString& name, bool isDefault, Done success,
                                   UpdateFailure failure);
    /// DELETE "paymentmethod/<id>" and a refresh; `completion` runs after success and failure alike.
    void deleteCardWithId(qint64 paymentId, Done completion);
    /// The active adapter's device data (none from processors without any).
    void getAntiFraudInfoWithSuccess(AntiFraudSuccess success, SaveFailure failure);

    void getPaymentInfoEntryViewControllerForType(
        unsigned type, const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>& delegate,
        ORVPaymentPlatformInterface::ScreenCompletion onCompletion,
        ORVPaymentPlatformInterface::Failure onFailure);
    /// The active adapter's card rules; none while no adapter is registered.
    ORVPaymentCreditCardValidator* getCreditCardValidator();

    // ORVPaymentPlatformListener
    /// The booking-service client's `useProduction`; the asking adapter is not consulted.
    bool paymentPlatformUseProductionEnvironment(const ORVPaymentPlatformInterface& platform) override;
    /// GET "paymentclienttoken" with the adapter's identifier; the reply's "Token" text is the key,
    /// a reply without one fails with no error value.
    void paymentPlatformRequestClientToken(const ORVPaymentPlatformInterface& platform, KeySuccess onSuccess,
                                           ErrorFailure onFailure) override;
    /// The client token of a "paymentclienttoken" reply: its "Token" text when not empty.
    static std::optional<QString> clientTokenFromReply(const QJsonValue& reply);

    Platforms platforms() const { return m_platforms; }
    void setPlatforms(const Platforms& platforms) { m_platforms = platforms; }
    std::shared_ptr<ORVPaymentPlatformInterface> fallbackPlatform() const { return m_fallbackPlatform; }
    void setFallbackPlatform(std::shared_ptr<ORVPaymentPlatformInterface> platform) {
        m_fallbackPlatform = std::move(platform);
    }

private:
    Platforms m_platforms;
    std::shared_ptr<ORVPaymentPlatformInterface> m_fallbackPlatform;
};
