#pragma once

#include "payments/ORVPaymentToken.h"

/// Told how an online-wallet authorisation ended: for an anonymous passenger the token (no
/// account yet), for a signed-in one that the account was registered.
class ORVPaymentPaypalControllerAdapterDelegate {
public:
    virtual ~ORVPaymentPaypalControllerAdapterDelegate() = default;
    virtual void didSucceedRegisteringAccountForAnonymousUser(const ORVPaymentToken& paymentToken) = 0;
    virtual void didSucceedRegisteringAccountForNonAnonymousUser(const ORVPaymentToken& paymentToken) = 0;
};
