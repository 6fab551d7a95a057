#pragma once

#include "kit/foundation/Error.h"
#include "payments/ORVPaymentToken.h"

namespace kit {
class ViewController;
}

/// The owner of a processor's entry screen; it presents and dismisses the screen.
class ORVPaymentPlatformViewControllerDelegate {
public:
    virtual ~ORVPaymentPlatformViewControllerDelegate() = default;

    /// The processor made a wallet account token (kind 1, with its e-mail).
    virtual void paymentPlatformViewControllerDidCreateToken(kit::ViewController& viewController,
                                                             const ORVPaymentToken& token) = 0;
    virtual void paymentPlatformViewControllerDidFailWithError(kit::ViewController& viewController,
                                                               const kit::Error& error) = 0;
    virtual void paymentPlatformViewControllerUserCancelled(kit::ViewController& viewController) = 0;
    /// The processor started making the token; the owner shows progress.
    virtual void paymentPlatformViewControllerInProgress(kit::ViewController& viewController) = 0;
};
