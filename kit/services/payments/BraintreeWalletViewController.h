#pragma once

#include "kit/services/payments/BraintreeGateway.h"
#include "kit/ui/Font.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/text/TextField.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>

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

/// The look the wallet-linking screen takes from the application that shows it, so the
/// processor's page sits among the application's own screens. Its bar takes the application's
/// navigation-bar appearance.
struct BraintreeWalletStyle {
    /// The picture of the bar's close button; without one the button shows the cancel text.
    QImage closeImage;
    QColor backgroundColor{Qt::white};
    QFont headingFont = Font::semiboldSystemFontOfSize(20);
    QColor headingColor{Qt::black};
    QFont fieldFont = Font::systemFontOfSize(16);
    QColor fieldTextColor{Qt::black};
    QColor fieldBorderColor{200, 199, 204};
    QFont buttonFont = Font::semiboldSystemFontOfSize(17);
    QColor buttonColor{0, 122, 255};
    QColor buttonTitleColor{Qt::white};
    bool buttonTitleInCapitals = false;
};

/// The Braintree processor's wallet-linking screen, as a stand-in: a bar with the wallet's name
/// and a close button (cancel), then the passenger's wallet e-mail and "link". Its form (the
/// sharing view) exists once it was made for a configuration; the screen shows nothing without
/// one.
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

    /// The look of the form; set before the form is made.
    const BraintreeWalletStyle& style() const { return m_style; }
    void setStyle(const BraintreeWalletStyle& style) { m_style = style; }

    NavigationBar* bar() const { return m_bar; }
    TextField* emailField() const { return m_email; }
    Button* linkButton() const { return m_link; }
    /// The bar's close button.
    QAbstractButton* cancelButton() const;

protected:
    void loadView() override;

private:
    void link();
    void cancel();

    std::shared_ptr<BraintreeClient> m_client;
    BraintreeWalletDelegate* m_walletDelegate = nullptr;
    BraintreeWalletStyle m_style;
    QPointer<QWidget> m_sharingView;
    QPointer<NavigationBar> m_bar;
    QPointer<TextField> m_email;
    QPointer<Button> m_link;
    QString m_locale;
    bool m_linking = false;
};

} // namespace kit
