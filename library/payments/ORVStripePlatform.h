#pragma once

#include "kit/services/payments/StripeGateway.h"
#include "payments/ORVKeyWaiters.h"
#include "payments/ORVPaymentPlatformInterface.h"
#include "payments/ORVStripeCreditCardValidator.h"

#include <QObject>

/// The adapter of the Stripe card processor ("stripe"): the publishable key the booking service
/// issues, one per environment, installed as the processor's default key; card tokens; the card
/// rules, hint views and card pictures. It has no device data and no entry screen.
class ORVStripePlatform : public ORVPaymentPlatformInterface {
public:
    static inline const QString PlatformUID = QStringLiteral("stripe");
    using ClientSuccess = std::function<void(kit::StripeGateway& client)>;
    using KeySuccess = std::function<void(const QString& key)>;

    explicit ORVStripePlatform(ORVPaymentPlatformListener* delegate = nullptr);

    /// The processor's client with the key of the environment in use installed.
    void getStripeClientOnSuccess(ClientSuccess onSuccess, ErrorFailure onFailure);
    /// The key of an environment: the one fetched before, else fetched now (a request under way is
    /// joined); a failed fetch leaves the slot empty.
    void requestApiTokenForProduction(bool production, KeySuccess onSuccess, ErrorFailure onFailure);

    QString productionToken() const { return m_productionToken; }
    QString testToken() const { return m_testToken; }
    QString currentToken() const { return m_currentToken; }

    QString UID() const override { return PlatformUID; }
    void getPaymentTokenFrom(const ORVCardInfo& cardInfo, TokenSuccess onSuccess,
                             ErrorFailure onFailure) override;
    /// None, at once: this processor has no device data.
    void getAntiFraudInfoOnSuccess(AntiFraudSuccess onSuccess, ErrorFailure onFailure) override;
    /// Fails at once for every kind.
    void getPaymentInfoEntryViewControllerForType(
        unsigned type, const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>& delegate,
        ScreenCompletion onCompletion, Failure onFailure) override;
    ORVPaymentCreditCardValidator& getCreditCardValidator() override;
    std::unique_ptr<ORVPaymentCardBrandView> getCardBrandViewWithFrame(const QRect& frame) override;
    std::unique_ptr<ORVPaymentCardCVCView> getCardCVCViewWithFrame(const QRect& frame) override;
    /// The processor's wordmark at 106 x 26 points.
    QImage logo() const override;
    /// The card picture "stp_card_<name>" ("american express" is "amex"), else the placeholder;
    /// the size is not used.
    QImage logoFromBrandName(const QString& brandName, const QSizeF& size) const override;
    ORVPaymentPlatformListener* delegate() const override { return m_delegate; }
    void setDelegate(ORVPaymentPlatformListener* delegate) override { m_delegate = delegate; }

private:
    ORVPaymentPlatformListener* m_delegate = nullptr;
    std::unique_ptr<ORVStripeCreditCardValidator> m_validator;
    QString m_productionToken;
    QString m_testToken;
    QString m_currentToken;
    ORVKeyWaiters<QString> m_productionWaiters;
    ORVKeyWaiters<QString> m_testWaiters;
    QObject m_context;
};
