/*
 * Adapts the processor's wallet-linking screen to the library. The constructor registers the
 * object as its own wallet delegate and applies a style built from the brand's fonts and colours.
 * loadView prepares the wallet and its sharing view before handing over to the base class. The
 * wallet callbacks become calls on the weakly held platform delegate, and each of these calls is
 * dropped once that delegate is gone.
 */
#include "payments/ORVBraintreePayPalViewController.h"

#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVNavigationItemClose.h"
#include "core/ORVLocalization.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/styling/ORVBrandFont.h"

namespace {

/// The processor's page in the application's look: the brand's fonts and colours, the close
/// cross of the library's bars and the action button's colours.
kit::BraintreeWalletStyle walletStyle() {
    using Delegate = OrvantaLibraryDelegate;
    kit::BraintreeWalletStyle style;
    style.closeImage =
        ORVNavigationItemClose::imageWithColor(ORVBrandColor::color(&Delegate::titleBarActionColor));
    style.headingFont = ORVBrandFont::font(&Delegate::standardSemiBoldFontWithSize, 20);
    style.headingColor = ORVBrandColor::color(&Delegate::textColorDark);
    style.fieldFont = ORVBrandFont::font(&Delegate::standardFontWithSize, 16);
    style.fieldTextColor = ORVBrandColor::color(&Delegate::textColorDark);
    style.fieldBorderColor = ORVBrandColor::color(&Delegate::borderColor);
    style.buttonFont =
        ORVBrandFont::font(&Delegate::standardBoldFontWithSize, ORVActionButton::kTitlePointSize);
    style.buttonColor = ORVBrandColor::color(&Delegate::primaryButtonColor);
    style.buttonTitleColor = ORVBrandColor::color(&Delegate::primaryButtonTextColor);
    style.buttonTitleInCapitals = true;
    return style;
}

} // namespace

ORVBraintreePayPalViewController::ORVBraintreePayPalViewController(
    std::shared_ptr<kit::BraintreeClient> client,
    const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>& delegate)
    : kit::BraintreeWalletViewController(std::move(client)), m_platformDelegate(delegate) {
    // Sends the wallet's callbacks to the private overrides in this class.
    setWalletDelegate(this);
    setStyle(walletStyle());
}

void ORVBraintreePayPalViewController::loadView() {
    // Preparation runs only while there is no sharing view yet, so a later load after a success
    // goes straight to the base class.
    if (!sharingView()) {
        if (const std::optional<kit::Error> error = prepareWalletSupport()) {
            reportFailure(*error);
            // After the failure report, an empty widget becomes the view and the base class's
            // loadView is skipped, so the screen shows nothing.
            setView(new QWidget);
            return;
        }
        std::optional<kit::BraintreeWalletConfiguration> configuration = walletConfiguration();
        if (configuration) {
            // The configuration's locale is replaced with the library's current
            // language-and-region locale before the sharing view is built from it.
            configuration->locale = ORVLocalization::sharedLocalization().getCurrentLanguageAndRegionLocale();
        }
        // A missing configuration and a failed view creation both end in the same no-configuration
        // error.
        if (!configuration || !createSharingView(*configuration)) {
            reportFailure(
                kit::Error{kit::BraintreeGateway::WalletErrorDomain,
                           kit::BraintreeGateway::NoWalletConfigurationCode,
                           {{kit::Error::LocalizedDescriptionKey,
                             QStringLiteral("The wallet screen cannot be initialised: the client token "
                                            "held no valid wallet configuration.")}}});
            setView(new QWidget);
            return;
        }
    }
    kit::BraintreeWalletViewController::loadView();
}

void ORVBraintreePayPalViewController::reportFailure(const kit::Error& error) {
    // A failure is reported only while the delegate is still alive; otherwise it is dropped.
    if (const auto owner = m_platformDelegate.lock()) {
        owner->paymentPlatformViewControllerDidFailWithError(*this, error);
    }
}

void ORVBraintreePayPalViewController::walletWillCreateToken() {
    if (const auto owner = m_platformDelegate.lock()) {
        owner->paymentPlatformViewControllerInProgress(*this);
    }
}

void ORVBraintreePayPalViewController::walletDidCreate(const kit::BraintreePaymentMethod& account) {
    ORVPaymentToken token;
    // The processor's nonce becomes the token id, and the token is always a wallet token carrying
    // the account's e-mail.
    token.setTokenId(account.nonce);
    token.setType(ORVPaymentTokenTypeWallet);
    token.setEmail(account.email);
    if (const auto owner = m_platformDelegate.lock()) {
        owner->paymentPlatformViewControllerDidCreateToken(*this, token);
    }
}

void ORVBraintreePayPalViewController::walletDidFail(const kit::Error& error) {
    reportFailure(error);
}

void ORVBraintreePayPalViewController::walletDidCancel() {
    if (const auto owner = m_platformDelegate.lock()) {
        owner->paymentPlatformViewControllerUserCancelled(*this);
    }
}
