/*
 * Connects the library's payment-platform interface to the processor's gateway. Every operation
 * that needs the processor goes through ensureClient. It reuses the cached client, or asks the
 * listener once for a client token while concurrent callers wait in m_keyWaiters until that
 * request succeeds or fails. The client then vaults cards into tokens, backs a lazily made
 * device-data collector or builds the wallet screen. The validator, hint views and card art need
 * no client.
 */
#include "payments/ORVBraintreePlatform.h"

#include "kit/services/payments/BraintreeCardArt.h"
#include "kit/services/payments/BraintreeCardTypes.h"
#include "kit/ui/SharedObject.h"
#include "payments/ORVBraintreeCardBrandView.h"
#include "payments/ORVBraintreePayPalViewController.h"
#include "payments/ORVBrantreeCardCVCView.h"
#include "payments/ORVProcessorLogos.h"

namespace {

// Factor applied to the requested size when the wallet brand is drawn; for example, 100 x 60
// becomes 70 x 42.
constexpr qreal kPayPalScale = 0.7;

} // namespace

ORVBraintreePlatform::ORVBraintreePlatform(ORVPaymentPlatformListener* delegate) : m_delegate(delegate) {}

std::shared_ptr<kit::BraintreeClient> ORVBraintreePlatform::clientWithKey(const QString& key,
                                                                          std::optional<kit::Error>* error) {
    return kit::BraintreeGateway::shared().clientWithToken(key, error);
}

std::unique_ptr<kit::BraintreeDataCollector>
ORVBraintreePlatform::collectorWithClient(const kit::BraintreeClient& client, bool production) {
    return kit::BraintreeGateway::shared().dataCollector(
        client, production ? kit::BraintreeEnvironment::Production : kit::BraintreeEnvironment::Sandbox);
}

void ORVBraintreePlatform::ensureClient(ClientReady ready, ErrorFailure failure) {
    // A cached client is reused at once, and only a key callback assigns it, so the first client
    // obtained serves every later call.
    if (m_client) {
        ready(m_client);
        return;
    }
    if (!m_keyWaiters.join(std::move(ready), std::move(failure))) {
        return; // a key request is under way; its outcome reaches this operation too
    }
    // Without a listener there is nobody to ask for a key, so every waiting operation fails with
    // no error object.
    if (!m_delegate) {
        m_keyWaiters.fail(std::nullopt);
        return;
    }
    // The QPointer to the member m_context becomes null once the adapter is destroyed, so a late
    // key callback returns without touching freed members.
    QPointer<QObject> alive(&m_context);
    m_delegate->paymentPlatformRequestClientToken(
        *this,
        [this, alive](const QString& key) {
            if (!alive) {
                return;
            }
            std::optional<kit::Error> error;
            // A key that yields no client leaves m_client empty, so the next operation asks for a
            // key again.
            m_client = clientWithKey(key, &error);
            if (m_client) {
                m_keyWaiters.succeed(m_client);
            } else {
                m_keyWaiters.fail(error);
            }
        },
        [this, alive](const std::optional<kit::Error>& error) {
            if (alive) {
                m_keyWaiters.fail(error);
            }
        });
}

void ORVBraintreePlatform::getPaymentTokenFrom(const ORVCardInfo& cardInfo, TokenSuccess onSuccess,
                                               ErrorFailure onFailure) {
    // The request is copied into the continuation, so it outlives cardInfo while a key is awaited.
    const kit::BraintreeCardRequest card{cardInfo.cardNumber(), cardInfo.cardMonth(), cardInfo.cardYear(),
                                         cardInfo.cardCVC(), true};
    ensureClient(
        [this, card, onSuccess, onFailure](const std::shared_ptr<kit::BraintreeClient>& client) {
            kit::BraintreeGateway::shared().vaultCard(
                *client, card, &m_context,
                [onSuccess, onFailure](const std::optional<kit::BraintreePaymentMethod>& method,
                                       const std::optional<kit::Error>& error) {
                    // A missing method counts as a failure even when error is empty, and onFailure
                    // then receives that empty error.
                    if (!method) {
                        if (onFailure) {
                            onFailure(error);
                        }
                        return;
                    }
                    ORVPaymentToken token;
                    token.setTokenId(method->nonce);
                    // A wallet account becomes a wallet token with its e-mail; anything else
                    // becomes a card token without one.
                    token.setType(method->isWalletAccount ? ORVPaymentTokenTypeWallet
                                                          : ORVPaymentTokenTypeCard);
                    if (method->isWalletAccount) {
                        token.setEmail(method->email);
                    }
                    if (onSuccess) {
                        onSuccess(token);
                    }
                });
        },
        onFailure);
}

void ORVBraintreePlatform::getAntiFraudInfoOnSuccess(AntiFraudSuccess onSuccess, ErrorFailure onFailure) {
    ensureClient(
        [this, onSuccess](const std::shared_ptr<kit::BraintreeClient>& client) {
            if (!m_collector) {
                // The environment is read once, when the collector is made.
                const bool production =
                    m_delegate && m_delegate->paymentPlatformUseProductionEnvironment(*this);
                m_collector = collectorWithClient(*client, production);
            }
            if (onSuccess) {
                onSuccess(m_collector->collectDeviceData());
            }
        },
        onFailure);
}

void ORVBraintreePlatform::getPaymentInfoEntryViewControllerForType(
    unsigned type, const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>& delegate,
    ScreenCompletion onCompletion, Failure onFailure) {
    // Only the wallet type has an entry screen; any other type fails at once without asking for a
    // key.
    if (type != ORVPaymentTokenTypeWallet) {
        if (onFailure) {
            onFailure();
        }
        return;
    }
    ensureClient(
        [delegate, onCompletion](const std::shared_ptr<kit::BraintreeClient>& client) {
            // Each success builds a new screen bound to the shared client and to the caller's
            // delegate.
            auto screen = kit::makeShared<ORVBraintreePayPalViewController>(client, delegate);
            if (onCompletion) {
                onCompletion(screen);
            }
        },
        [onFailure](const std::optional<kit::Error>&) {
            if (onFailure) {
                onFailure();
            }
        });
}

ORVPaymentCreditCardValidator& ORVBraintreePlatform::getCreditCardValidator() {
    // Created on first use and then kept, so every caller shares one validator.
    if (!m_validator) {
        m_validator = std::make_unique<ORVBraintreeCreditCardValidator>();
    }
    return *m_validator;
}

std::unique_ptr<ORVPaymentCardBrandView> ORVBraintreePlatform::getCardBrandViewWithFrame(const QRect& frame) {
    auto view = std::make_unique<ORVBraintreeCardBrandView>();
    view->setGeometry(frame);
    return view;
}

std::unique_ptr<ORVPaymentCardCVCView> ORVBraintreePlatform::getCardCVCViewWithFrame(const QRect& frame) {
    auto view = std::make_unique<ORVBrantreeCardCVCView>();
    view->setGeometry(frame);
    return view;
}

QImage ORVBraintreePlatform::logo() const {
    return ORVProcessorLogos::braintreeLogo();
}

QImage ORVBraintreePlatform::logoFromBrandName(const QString& brandName, const QSizeF& size) const {
    const kit::CardKind* type = kit::BraintreeCardTypes::table().kindNamed(brandName);
    unsigned kind = type ? type->kind : kit::BraintreeCardTypes::Unknown;
    QSizeF drawn = size;
    // A name the card table does not know maps to the wallet art only when it equals "paypal"
    // ignoring case. For example, "PayPal" at 50 x 30 is drawn at 35 x 21, while any other unknown
    // name is drawn as the unknown kind at full size.
    if (kind == kit::BraintreeCardTypes::Unknown && brandName.toLower() == QLatin1String("paypal")) {
        kind = kit::BraintreeCardTypes::PayPal;
        drawn = size * kPayPalScale;
    }
    return kit::BraintreeCardArt::image(kind, drawn);
}
