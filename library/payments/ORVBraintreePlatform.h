#pragma once

#include "kit/services/payments/BraintreeGateway.h"
#include "payments/ORVBraintreeCreditCardValidator.h"
#include "payments/ORVKeyWaiters.h"
#include "payments/ORVPaymentPlatformInterface.h"

#include <QObject>

/// The adapter of the Braintree card processor ("braintree"): a processor client made from the
/// booking service's client token, card vaulting with validation, device data, the wallet
/// linking screen, the card rules, hint views and card art.
class ORVBraintreePlatform : public ORVPaymentPlatformInterface {
public:
    static inline const QString PlatformUID = QStringLiteral("braintree");

    explicit ORVBraintreePlatform(ORVPaymentPlatformListener* delegate = nullptr);

    /// The processor client of a key; none (with `error`) for a token that is not one.
    static std::shared_ptr<kit::BraintreeClient> clientWithKey(const QString& key,
                                                               std::optional<kit::Error>* error);
    /// The device-data collector of a client in the production or the sandbox environment.
    static std::unique_ptr<kit::BraintreeDataCollector>
    collectorWithClient(const kit::BraintreeClient& client, bool production);

    QString UID() const override { return PlatformUID; }
    void getPaymentTokenFrom(const ORVCardInfo& cardInfo, TokenSuccess onSuccess,
                             ErrorFailure onFailure) override;
    void getAntiFraudInfoOnSuccess(AntiFraudSuccess onSuccess, ErrorFailure onFailure) override;
    void getPaymentInfoEntryViewControllerForType(
        unsigned type, const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>& delegate,
        ScreenCompletion onCompletion, Failure onFailure) override;
    ORVPaymentCreditCardValidator& getCreditCardValidator() override;
    std::unique_ptr<ORVPaymentCardBrandView> getCardBrandViewWithFrame(const QRect& frame) override;
    std::unique_ptr<ORVPaymentCardCVCView> getCardCVCViewWithFrame(const QRect& frame) override;
    /// The processor's wordmark at 200 x 26 points.
    QImage logo() const override;
    QImage logoFromBrandName(const QString& brandName, const QSizeF& size) const override;
    ORVPaymentPlatformListener* delegate() const override { return m_delegate; }
    void setDelegate(ORVPaymentPlatformListener* delegate) override { m_delegate = delegate; }

private:
    using ClientReady = std::function<void(const std::shared_ptr<kit::BraintreeClient>& client)>;
    /// Continues with the client, asking for a key first when there is none yet.
    void ensureClient(ClientReady ready, ErrorFailure failure);

    ORVPaymentPlatformListener* m_delegate = nullptr;
    std::unique_ptr<ORVBraintreeCreditCardValidator> m_validator;
    std::shared_ptr<kit::BraintreeClient> m_client;
    std::unique_ptr<kit::BraintreeDataCollector> m_collector;
    ORVKeyWaiters<std::shared_ptr<kit::BraintreeClient>> m_keyWaiters;
    /// Ends the processor's callbacks when the adapter goes.
    QObject m_context;
};
