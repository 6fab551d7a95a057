#pragma once

#include "kit/foundation/Error.h"
#include "kit/net/HTTPURLResponse.h"

#include <optional>

/// Told by the flows that add a payment method: a method was registered, or the passenger
/// changed (signed in or registered on the way).
class ORVCrudPaymentMethodViewDelegate {
public:
    virtual ~ORVCrudPaymentMethodViewDelegate() = default;
    virtual void didRegisterNewPaymentMethod() = 0;
    virtual void didChangeUser() = 0;
    /// Whether this delegate handles `userDidRegisterButPaymentMethodFailedWithResponse`; senders
    /// that get no handling tell the passenger themselves.
    virtual bool respondsToUserDidRegisterButPaymentMethodFailed() const { return false; }
    /// The passenger was registered or signed in but the method was refused: the response of
    /// the failed request (empty when none came) and its error.
    virtual void userDidRegisterButPaymentMethodFailedWithResponse(const kit::HTTPURLResponse& response,
                                                                   const std::optional<kit::Error>& error,
                                                                   bool didSignIn) {
        (void)response;
        (void)error;
        (void)didSignIn;
    }
};
