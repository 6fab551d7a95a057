// The card entry and the payment-method editors over the real shell and the stand-in: the add-card
// screen in its first state and with a formatted Visa number and a past expiry, a stored card,
// the wallet tab, the payment-added page, the sign-in container carrying a card token, its success
// card, the other-method editor and the stand-in's wallet-linking screen. With ORV_SHOTS_DIR set it writes a
// PNG of each at the device scale.
#include "account/sms/SmsTesting.h"
#include "support/Shots.h"

#include "account/ORVSignInOrRegisterViewController.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVPaymentType.h"
#include "payments/ORVCardNumberTextField.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVEditNonExternalProviderPaymentTypeViewController.h"
#include "payments/ORVExpiryDateTextField.h"
#include "payments/ORVPaymentMethodAddedViewController.h"
#include "payments/ORVPaymentPaypalControllerAdapter.h"

#include "kit/services/payments/BraintreeWalletViewController.h"
#include "kit/ui/NavigationController.h"

#include "kit/ui/Window.h"

namespace {

/// On the default and the smallest phone: the profile is in place before the shell launches.
class CardEntryShots : private testsupport::ProfileScope,
                       public SmsTest,
                       public testing::WithParamInterface<const char*> {
protected:
    // Base classes are built in the order declared, so ProfileScope, listed first, takes the
    // profile string before SmsTest is constructed.
    CardEntryShots() : ProfileScope(GetParam()) {}

    // Advances a second so animations end, then saves the delegate's window under the bare name.
    void shot(const char* name) {
        testsupport::advance(1);
        testsupport::saveShot(*delegate->window(), QString::fromLatin1(name));
    }
    // Dismisses one presented level per pass, without animation, until the root presents nothing.
    void closeAll() {
        while (root->presentedViewController()) {
            root->dismissViewController(false);
            testsupport::advance(1);
        }
    }
    // Presents the stack unanimated and hands back its first controller cast to Screen, or null
    // when that controller is of another type.
    template <class Screen>
    std::shared_ptr<Screen> show(const std::shared_ptr<ORVNavigationViewController>& stack) {
        root->presentViewController(stack, false);
        testsupport::advance(1);
        return std::dynamic_pointer_cast<Screen>(stack->viewControllers().front());
    }
};

} // namespace

TEST_P(CardEntryShots, AddCardStoredCardAndWalletTab) {
    // The fourth argument, false here and true at the second call, is the only difference between
    // the two add-card screens; the shots call the true case the wallet tab.
    auto screen = show<ORVCrudCreditCardViewController>(
        ORVCrudCreditCardViewController::
            crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                QString(), QString(), {}, false, true, std::nullopt, std::nullopt));
    ASSERT_NE(screen, nullptr);
    shot("card-add-first-state");

    screen->cardNumberField()->becomeFirstResponder();
    // The digits go in as keystrokes so the field's own formatting runs; four digits follow in the
    // expiry field.
    type(*screen->cardNumberField(), "4111111111111111");
    type(*screen->cardExpiryField(), "0320");
    shot("card-add-visa-past-expiry");
    closeAll();

    // A stored external Visa card ending 4242, opened in the payment-method editor.
    const auto stored = ORVPaymentType::paymentTypeWithDictionary(
        {{"Id", 31}, {"Type", "external"}, {"Brand", "Visa"}, {"LastFour", "4242"}, {"Label", "Resekort"}});
    show<ORVCrudPaymentMethodViewController>(
        ORVCrudPaymentMethodViewController::
            crudPaymentControllerWrappedInNavigationControllerWithPaymentTypeOrNil(stored));
    shot("card-stored");
    closeAll();

    screen = show<ORVCrudCreditCardViewController>(
        ORVCrudCreditCardViewController::
            crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                QString(), QString(), {}, true, true, std::nullopt, std::nullopt));
    shot("card-add-with-wallet-tab");
    // Switches the open screen to its wallet page without closing it.
    screen->changeToPayPalLayout();
    shot("card-wallet-tab-page");
    closeAll();
}

TEST_P(CardEntryShots, AddedPageContainerAndOtherMethodEditor) {
    auto added = ORVPaymentMethodAddedViewController::initWithPaymentTypeCreditCard();
    // presentWrapped, from the base fixture, puts the page on screen; closeAll removes it
    // afterwards.
    presentWrapped(added);
    shot("card-added-page");
    closeAll();

    ORVPaymentToken token;
    token.setTokenId("tok");
    // The fifth argument is true here and false at the next call; the shots name these the
    // registration and sign-in cases.
    const auto atRegistration = show<ORVSignInOrRegisterViewController>(
        ORVSignInOrRegisterViewController::
            signInOrRegisterViewControllerWrappedInNavigationControllerWithPaymentToken(
                token, true, {}, QString(), true, false));
    shot("card-container-registration-with-token");
    atRegistration->showSuccessView();
    // 0.6 seconds for the success card to come in, and shot adds its own second: 1.6 seconds in
    // all.
    testsupport::advance(0.6);
    shot("card-container-success-card");
    closeAll();

    show<ORVSignInOrRegisterViewController>(
        ORVSignInOrRegisterViewController::
            signInOrRegisterViewControllerWrappedInNavigationControllerWithPaymentToken(
                token, true, {}, QString(), false, false));
    shot("card-container-sign-in-with-token");
    closeAll();

    // An invoice method, which opens in the non-external editor.
    const auto invoice = ORVPaymentType::paymentTypeWithDictionary(
        {{"Id", 32}, {"Type", "invoice"}, {"Label", "Lind Bygg AB"}});
    show<ORVEditNonExternalProviderPaymentTypeViewController>(
        ORVEditNonExternalProviderPaymentTypeViewController::
            editNonExternalProviderPaymentTypeViewControllerWrappedInNavigationControllerWithPaymentType(
                invoice));
    shot("payment-other-method-editor");
    closeAll();
}

TEST_P(CardEntryShots, TheStandInsWalletLinkingScreen) {
    // The provider is set to braintree before the flow starts, so the adapter takes that route.
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"CreditCardPaymentsProvider", "braintree"}});
    // A plain screen is presented first for the flow to be shown from.
    const auto offering = kit::makeShared<kit::ViewController>();
    presentWrapped(offering);
    ORVPaymentPaypalControllerAdapter flow;
    flow.displayPayPalRegistrationFlowForViewController(offering.get(), QString(), std::nullopt,
                                                        std::nullopt);
    std::shared_ptr<kit::BraintreeWalletViewController> wallet;
    // Each poll advances the clock by 0.05 seconds, looks through a navigation controller to its
    // top screen, and stops once the wallet screen has its email field.
    ASSERT_TRUE(testsupport::waitFor([&] {
        testsupport::advance(0.05);
        auto top = topMost();
        if (const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(top)) {
            top = navigation->topViewController();
        }
        wallet = std::dynamic_pointer_cast<kit::BraintreeWalletViewController>(top);
        return wallet && wallet->emailField();
    }));
    // An email is typed in so the shot shows a filled field.
    wallet->emailField()->setText("eva.lind@brisvane.se");
    shot("wallet-linking-screen");
    closeAll();
}

// Names the two instances phone and small.
INSTANTIATE_TEST_SUITE_P(Profiles, CardEntryShots, testing::Values("375x667", "320x480"),
                         [](const auto& info) {
                             return std::string(info.param) == "375x667" ? "phone" : "small";
                         });
