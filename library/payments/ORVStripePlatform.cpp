/*
 * Implements the card-processor adapter on top of the shared gateway client. A card token passes
 * through getPaymentTokenFrom, then getStripeClientOnSuccess, then requestApiTokenForProduction.
 * The key for the chosen environment is fetched through the delegate and cached per environment,
 * and callers arriving during a fetch join its waiters. The key is pushed into the gateway only
 * when it differs from the last one installed. Asynchronous callbacks check a QPointer to
 * m_context, and token requests are also given m_context as their context object.
 */
#include "payments/ORVStripePlatform.h"

#include "payments/ORVProcessorLogos.h"
#include "payments/ORVStripeCardBrandView.h"
#include "payments/ORVStripeCardCVCView.h"
#include "payments/ORVStripeCardImages.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

// The fallback picture name for empty, unmatched or missing brand names.
const QString kPlaceholder = QStringLiteral("stp_card_placeholder");

/// The integer value of an expiry text; 0 when it is none.
int integerOf(const QString& text) {
    // Example: " 07 " trims to "07" and reads as 7.
    return text.trimmed().toInt();
}

} // namespace

ORVStripePlatform::ORVStripePlatform(ORVPaymentPlatformListener* delegate) : m_delegate(delegate) {}

void ORVStripePlatform::requestApiTokenForProduction(bool production, KeySuccess onSuccess,
                                                     ErrorFailure onFailure) {
    // A reference to the cached slot, so a non-empty key answers at once with no delegate round
    // trip.
    QString& slot = production ? m_productionToken : m_testToken;
    if (!slot.isEmpty()) {
        if (onSuccess) {
            onSuccess(slot);
        }
        return;
    }
    ORVKeyWaiters<QString>& waiters = production ? m_productionWaiters : m_testWaiters;
    // join queues both callbacks, and only a caller that gets true goes on to start the fetch.
    if (!waiters.join(std::move(onSuccess), std::move(onFailure))) {
        return; // the request under way answers this call too
    }
    // With no delegate, every waiter queued so far fails with no error and the slot stays empty.
    if (!m_delegate) {
        waiters.fail(std::nullopt);
        return;
    }
    // The callbacks capture this, but the QPointer to the member m_context goes null when the
    // platform is destroyed, so late answers do nothing.
    QPointer<QObject> alive(&m_context);
    m_delegate->paymentPlatformRequestClientToken(
        *this,
        [this, alive, production](const QString& key) {
            // The key is cached before the waiters run; an empty key leaves the slot reading
            // empty, so the next call fetches again.
            if (alive) {
                (production ? m_productionToken : m_testToken) = key;
                (production ? m_productionWaiters : m_testWaiters).succeed(key);
            }
        },
        [this, alive, production](const std::optional<kit::Error>& error) {
            if (alive) {
                (production ? m_productionWaiters : m_testWaiters).fail(error);
            }
        });
}

void ORVStripePlatform::getStripeClientOnSuccess(ClientSuccess onSuccess, ErrorFailure onFailure) {
    // Without a delegate the test environment is chosen.
    const bool production = m_delegate && m_delegate->paymentPlatformUseProductionEnvironment(*this);
    requestApiTokenForProduction(
        production,
        [this, onSuccess, onFailure](const QString& key) {
            kit::StripeGateway& client = kit::StripeGateway::shared();
            // The gateway is process-wide; its default key is replaced only on a change, for
            // example after switching environments.
            if (key != m_currentToken) {
                m_currentToken = key;
                client.setDefaultPublishableKey(key);
            }
            // An empty key never reaches onSuccess; the caller gets onFailure with no error.
            if (m_currentToken.isEmpty()) {
                if (onFailure) {
                    onFailure(std::nullopt);
                }
            } else if (onSuccess) {
                onSuccess(client);
            }
        },
        onFailure);
}

void ORVStripePlatform::getPaymentTokenFrom(const ORVCardInfo& cardInfo, TokenSuccess onSuccess,
                                            ErrorFailure onFailure) {
    // Built before the asynchronous chain and captured by value; the month and year become
    // integers here.
    const kit::StripeCardParams card{cardInfo.cardNumber(), integerOf(cardInfo.cardMonth()),
                                     integerOf(cardInfo.cardYear()), cardInfo.cardCVC()};
    getStripeClientOnSuccess(
        [this, card, onSuccess, onFailure](kit::StripeGateway& client) {
            client.createTokenWithCard(card, &m_context,
                                       [onSuccess, onFailure](const std::optional<QString>& tokenId,
                                                              const std::optional<kit::Error>& error) {
                                           // A missing token id counts as failure even when error
                                           // is empty, and onFailure gets whatever error came
                                           // back.
                                           if (!tokenId) {
                                               if (onFailure) {
                                                   onFailure(error);
                                               }
                                               return;
                                           }
                                           ORVPaymentToken token;
                                           token.setTokenId(*tokenId);
                                           token.setType(ORVPaymentTokenTypeCard);
                                           if (onSuccess) {
                                               onSuccess(token);
                                           }
                                       });
        },
        onFailure);
}

void ORVStripePlatform::getAntiFraudInfoOnSuccess(AntiFraudSuccess onSuccess, ErrorFailure) {
    if (onSuccess) {
        onSuccess(std::nullopt);
    }
}

void ORVStripePlatform::getPaymentInfoEntryViewControllerForType(
    unsigned, const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>&, ScreenCompletion,
    Failure onFailure) {
    if (onFailure) {
        onFailure();
    }
}

ORVPaymentCreditCardValidator& ORVStripePlatform::getCreditCardValidator() {
    // Created on first use and owned by the platform, so the returned reference lives as long as
    // the platform.
    if (!m_validator) {
        m_validator = std::make_unique<ORVStripeCreditCardValidator>();
    }
    return *m_validator;
}

std::unique_ptr<ORVPaymentCardBrandView> ORVStripePlatform::getCardBrandViewWithFrame(const QRect& frame) {
    // The caller owns the view, which has no parent until the caller gives it one.
    auto view = std::make_unique<ORVStripeCardBrandView>();
    view->setGeometry(frame);
    return view;
}

std::unique_ptr<ORVPaymentCardCVCView> ORVStripePlatform::getCardCVCViewWithFrame(const QRect& frame) {
    auto view = std::make_unique<ORVStripeCardCVCView>();
    view->setGeometry(frame);
    return view;
}

QImage ORVStripePlatform::logo() const {
    return ORVProcessorLogos::stripeLogo();
}

QImage ORVStripePlatform::logoFromBrandName(const QString& brandName, const QSizeF&) const {
    if (brandName.isEmpty()) {
        return ORVStripeCardImage(kPlaceholder);
    }
    // Example: "American Express" lowercases and becomes "amex", giving "stp_card_amex"; "VISA"
    // gives "stp_card_visa".
    QString name = brandName.toLower();
    if (name == QLatin1String("american express")) {
        name = QStringLiteral("amex");
    }
    // Only plain names can name a picture; anything else gets the placeholder.
    static const QRegularExpression plain(QStringLiteral("^[a-z]+$"));
    // Example: "diners club" contains a space, fails the pattern and never reaches a lookup.
    const QImage image =
        plain.match(name).hasMatch() ? ORVStripeCardImage(QStringLiteral("stp_card_") + name) : QImage();
    // A plain name with no matching picture in the bundle also ends on the placeholder.
    return image.isNull() ? ORVStripeCardImage(kPlaceholder) : image;
}
