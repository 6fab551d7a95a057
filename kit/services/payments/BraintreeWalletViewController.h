#pragma once

#include "kit/services/payments/BraintreeGateway.h"
#include "kit/ui/ViewController.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace kit {

/// Told by the wallet-linking screen what happens.
class BraintreeWalletDelegate {
public:
    virtual ~BraintreeWalletDelegate() = default;
    /// The processor starts making the account token.
    virtual void walletWillCreateToken() = 0;
    virtual void walletDidCreate(const BraintreePaymentMethod& account) = 0;
    virtual void walletDidFail(const Error& error) = 0;
    virtual void walletDidCancel() = 0;
};

/// The wallet's configuration as a client token carries it; its locale picks the screen's texts.
struct BraintreeWalletConfiguration {
    QString locale;
};

/// The Braintree processor's wallet-linking screen, as a stand-in: the passenger's wallet
/// e-mail, "link" and "cancel". Its form (the sharing view) exists once it was made for a
/// configuration; the screen shows nothing without one.
class BraintreeWalletViewController : public ViewController {
    Q_OBJECT
public:
    explicit BraintreeWalletViewController(std::shared_ptr<BraintreeClient> client);

    std::shared_ptr<BraintreeClient> client() const { return m_client; }
    BraintreeWalletDelegate* walletDelegate() const { return m_walletDelegate; }
    /// The delegate is held weakly; the screen's owner keeps it alive (a subclass is its own).
    void setWalletDelegate(BraintreeWalletDelegate* delegate) { m_walletDelegate = delegate; }

    /// Readies the processor's wallet support for the client.
    std::optional<Error> prepareWalletSupport();
    /// The client's wallet configuration; none when its token holds none.
    std::optional<BraintreeWalletConfiguration> walletConfiguration() const;
    /// Makes the form for `configuration`; false when it cannot be made.
    bool createSharingView(const BraintreeWalletConfiguration& configuration);
    QWidget* sharingView() const { return m_sharingView; }
    QString locale() const { return m_locale; }

    QLineEdit* emailField() const { return m_email; }
    QPushButton* linkButton() const { return m_link; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void loadView() override;

private:
    void link();

    std::shared_ptr<BraintreeClient> m_client;
    BraintreeWalletDelegate* m_walletDelegate = nullptr;
    QPointer<QWidget> m_sharingView;
    QPointer<QLineEdit> m_email;
    QPointer<QPushButton> m_link;
    QPointer<QPushButton> m_cancel;
    QString m_locale;
    bool m_linking = false;
};

} // namespace kit
