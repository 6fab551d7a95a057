#pragma once

#include "kit/foundation/Error.h"
#include "payments/ORVCardInfo.h"
#include "payments/ORVPaymentCardBrandView.h"
#include "payments/ORVPaymentCardCVCView.h"
#include "payments/ORVPaymentCreditCardValidator.h"
#include "payments/ORVPaymentPlatformListener.h"
#include "payments/ORVPaymentPlatformViewControllerDelegate.h"
#include "payments/ORVPaymentToken.h"

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace kit {
class ViewController;
}

/// One card processor as the payment service uses it: an adapter per processor, registered
/// under its identifier. Every callback arrives on the main thread.
class ORVPaymentPlatformInterface {
public:
    using TokenSuccess = std::function<void(const ORVPaymentToken& token)>;
    using ErrorFailure = std::function<void(const std::optional<kit::Error>& error)>;
    /// The device data, or none.
    using AntiFraudSuccess = std::function<void(const std::optional<QString>& deviceData)>;
    using ScreenCompletion = std::function<void(const std::shared_ptr<kit::ViewController>& screen)>;
    using Failure = std::function<void()>;

    virtual ~ORVPaymentPlatformInterface() = default;

    /// The adapter's identifier, the lower-case name the client configuration uses for it
    /// ("CreditCardPaymentsProvider"), also sent as "ExternalProvider"; empty for an adapter
    /// that must not be registered.
    virtual QString UID() const = 0;
    /// Tokenises the card with the processor.
    virtual void getPaymentTokenFrom(const ORVCardInfo& cardInfo, TokenSuccess onSuccess,
                                     ErrorFailure onFailure) = 0;
    /// The processor's fraud-check device data.
    virtual void getAntiFraudInfoOnSuccess(AntiFraudSuccess onSuccess, ErrorFailure onFailure) = 0;
    /// The processor's entry screen for a token kind, ready to be presented; a kind without a
    /// screen fails at once.
    virtual void getPaymentInfoEntryViewControllerForType(
        unsigned type, const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>& delegate,
        ScreenCompletion onCompletion, Failure onFailure) = 0;
    /// The same validator on every call.
    virtual ORVPaymentCreditCardValidator& getCreditCardValidator() = 0;
    /// A new hint view for the card-number field, sized to `frame`; the caller owns it.
    virtual std::unique_ptr<ORVPaymentCardBrandView> getCardBrandViewWithFrame(const QRect& frame) = 0;
    /// A new hint view for the security-code field; the caller owns it.
    virtual std::unique_ptr<ORVPaymentCardCVCView> getCardCVCViewWithFrame(const QRect& frame) = 0;
    /// The processor's wordmark.
    virtual QImage logo() const = 0;
    /// The processor's picture of a card brand, as the booking service names it, for lists; a
    /// brand the processor has no picture for gets its generic card picture.
    virtual QImage logoFromBrandName(const QString& brandName, const QSizeF& size) const = 0;
    /// The payment service, held weakly.
    virtual ORVPaymentPlatformListener* delegate() const = 0;
    virtual void setDelegate(ORVPaymentPlatformListener* delegate) = 0;
};
