#pragma once

#include "kit/services/payments/BraintreeWalletViewController.h"
#include "payments/ORVPaymentPlatformViewControllerDelegate.h"

/// The processor's wallet-linking screen in the application's language, reporting to the owner
/// of the entry screen. It closes nothing itself: the owner dismisses it.
class ORVBraintreePayPalViewController : public kit::BraintreeWalletViewController,
                                         private kit::BraintreeWalletDelegate {
    Q_OBJECT
public:
    ORVBraintreePayPalViewController(std::shared_ptr<kit::BraintreeClient> client,
                                     const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>& delegate);

    std::shared_ptr<ORVPaymentPlatformViewControllerDelegate> platformDelegate() const {
        return m_platformDelegate.lock();
    }
    void setPlatformDelegate(const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>& delegate) {
        m_platformDelegate = delegate;
    }

protected:
    /// Prepares the wallet and its form on the first load; when either fails the owner hears
    /// `didFailWithError` and the screen shows nothing.
    void loadView() override;

private:
    void walletWillCreateToken() override;
    void walletDidCreate(const kit::BraintreePaymentMethod& account) override;
    void walletDidFail(const kit::Error& error) override;
    void walletDidCancel() override;
    void reportFailure(const kit::Error& error);

    std::weak_ptr<ORVPaymentPlatformViewControllerDelegate> m_platformDelegate;
};
