// Card entry from the launched application against the stand-in: a passenger without an account
// adds a card and registers on the way, a signed-in passenger replaces a card and links a wallet,
// and a refused security code is typed again.
#include "AppDelegate.h"
#include "account/ORVCreateUserViewController.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVPaymentType.h"
#include "core/user/UserFixture.h"
#include "payments/ORVCVVTextField.h"
#include "payments/ORVCardNumberTextField.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVCrudPaymentMethodViewDelegate.h"
#include "payments/ORVExpiryDateTextField.h"
#include "payments/ORVPaymentPaypalControllerAdapter.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVBlackTransparentButton.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/services/payments/BraintreeWalletViewController.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Switch.h"

using namespace usertest;

namespace {

/// The screen that opened the card flow, writing down what it heard.
class Opener : public ORVCrudPaymentMethodViewDelegate {
public:
    // Launches the full application delegate against the service and works the add-card screen the
    // way a passenger does: typing into fields, clicking switches and buttons, and waiting in
    // virtual time for screens to appear or close. The first test adds a card while anonymous,
    // which brings up the sign-in-or-register flow; registering then saves the card to the new
    // account and notifies the opener in a fixed order. The second test replaces a signed-in card
    // and then links a wallet that deletes the new card. The third sees a refused security code
    // cleared for retyping. Opener records the delegate callbacks that the card screen sends, and
    // topMost follows presented controllers so the waits can tell which screen is showing.
    void didRegisterNewPaymentMethod() override { log << "registered"; }
    void didChangeUser() override { log << "userChanged"; }
    // Callback names in arrival order; the first test expects the user change before the
    // registration.
    QStringList log;
};

class CardJourney : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // Both flags are written before launch, so the delegate starts past the first-launch and
        // payment-guide states these keys record.
        kit::UserDefaults::standardUserDefaults().setBool(false, ORVAppDelegate::IsFirstLaunchKey);
        kit::UserDefaults::standardUserDefaults().setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
        configure();
        app = std::make_shared<AppDelegate>();
        kit::Application::sharedApplication().setDelegate(app);
        ASSERT_TRUE(kit::Application::sharedApplication().launch({}));
        ASSERT_TRUE(waitUntilIdle());
        testsupport::advance(1);
        // The card settings are applied again after launch and one second of virtual time, so they
        // hold for the tests whatever starting up did to the client configuration.
        configure();
        root = app->rootViewController();
    }
    // Detaches the delegate so the next test launches a fresh one.
    void TearDown() override { kit::Application::sharedApplication().setDelegate(nullptr); }

    static void configure() {
        // Turns card payments on with braintree as the provider; each test relies on these
        // settings.
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{"Brand", "brisvane"},
                        {"CreditCardPaymentsEnabled", true},
                        {"CreditCardPaymentsProvider", "braintree"}});
    }

    // Follows presentedViewController from the root to the last screen shown, which is what sits
    // on top. Returns root when nothing is presented.
    std::shared_ptr<kit::ViewController> topMost() const {
        std::shared_ptr<kit::ViewController> screen = root;
        while (const auto presented = screen->presentedViewController()) {
            screen = presented;
        }
        return screen;
    }

    /// Advances virtual time in small steps until `condition` holds.
    static bool advanceUntil(const std::function<bool()>& condition) {
        // Each probe first moves virtual time by 0.05 s, so animations and timers progress between
        // checks. waitFor decides when to give up.
        return testsupport::waitFor([&] {
            testsupport::advance(0.05);
            return condition();
        });
    }

    /// The add-card screen as a payment screen opens it over the root.
    std::shared_ptr<ORVCrudCreditCardViewController> openAddCard(std::optional<qint64> replaces = {}) {
        // Opens the screen inside its own navigation controller, with opener as the delegate for
        // registrations and user changes. replaces carries the id of a card to swap out, if any.
        const auto navigation = ORVCrudCreditCardViewController::
            crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                "cardJourney", QString(), opener, false, false, replaces, std::nullopt);
        root->presentViewController(navigation, true);
        // One second lets the presentation finish. The card screen is returned as the navigation's
        // first controller, or null if the cast fails.
        testsupport::advance(1);
        return std::dynamic_pointer_cast<ORVCrudCreditCardViewController>(
            navigation->viewControllers().front());
    }

    /// Types a card the way a passenger does, a year ahead.
    static void enterCard(ORVCrudCreditCardViewController& screen, const QString& number,
                          const QString& code) {
        // Expiry is typed as MMYY: month 12 and the last two digits of next year, so a current
        // year ending in 30 gives "1231".
        const QString expiry =
            QStringLiteral("12") + QString::number(QDate::currentDate().year() + 1).right(2);
        for (const auto& [field, keys] :
             {std::pair<ORVCreditCardTextField*, QString>{screen.cardNumberField(), number},
              {screen.cardExpiryField(), expiry},
              {screen.cardCvvField(), code}}) {
            // Focus is requested only when the field lacks it, since the screen may already have
            // moved there after the previous field filled.
            if (!field->isFirstResponder()) {
                field->becomeFirstResponder();
            }
            QTest::keyClicks(field, keys);
        }
    }

    static std::shared_ptr<ORVPaymentType>
    methodWhere(const std::function<bool(const ORVPaymentType&)>& test) {
        // The current user's payment methods, or an empty list when none are known. Null entries
        // are skipped, the first match wins, and null comes back when nothing matches.
        const ORVUser::PaymentTypes methods =
            manager().currentUser()->paymentTypes().value_or(ORVUser::PaymentTypes());
        for (const auto& method : methods) {
            if (method && test(*method)) {
                return method;
            }
        }
        return nullptr;
    }

    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<ORVRootViewController> root;
    // Built with the fixture, so one opener hears every callback of a test.
    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
};

} // namespace

TEST_F(CardJourney, APassengerWithoutAnAccountAddsACardRegistersAndTheMenuShowsTheName) {
    // The passenger starts anonymous, so pressing add cannot save the card yet and must ask them
    // to register.
    ASSERT_TRUE(manager().currentUserIsAnonymous());
    const auto screen = openAddCard();
    ASSERT_NE(screen, nullptr);
    enterCard(*screen, "4111111111111111", "123");
    testsupport::advance(1);
    // The default switch starts off, and one click turns it on; the saved body later carries
    // IsDefault true.
    ASSERT_FALSE(screen->defaultCardSwitch()->isOn());
    QTest::mouseClick(screen->defaultCardSwitch(), Qt::LeftButton);
    ASSERT_TRUE(screen->defaultCardSwitch()->isOn());
    ASSERT_TRUE(screen->btnAdd()->isEnabled());
    QTest::mouseClick(screen->btnAdd(), Qt::LeftButton);

    std::shared_ptr<ORVSignInOrRegisterViewController> container;
    // Waits for a navigation controller whose first screen is the sign-in-or-register container,
    // expected to start on the register page.
    ASSERT_TRUE(advanceUntil([&] {
        const auto navigation = std::dynamic_pointer_cast<ORVNavigationViewController>(topMost());
        container = navigation ? std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(
                                     navigation->viewControllers().front())
                               : nullptr;
        return container != nullptr;
    }));
    testsupport::advance(1);
    EXPECT_TRUE(container->startAtRegister());
    EXPECT_TRUE(service.requests("POST", "paymentmethod").isEmpty()) << "no account, nothing to save to yet";
    EXPECT_TRUE(screen->cardNumberField()->text().isEmpty()) << "the card lives on as a token only";

    const auto page = container->registerViewController();
    page->emailTextField()->setText("karin.ek@example.se");
    page->passwordTextField()->setText("karin123");
    page->nameTextField()->setText("Karin Ek");
    page->phoneTextField()->setText("0705556677");
    // Registering with the typed details signs the passenger in. The pending card is then posted
    // to the new account, and every presented screen closes, leaving root on top.
    page->didTouchRegisterNewUserButton(nullptr);
    ASSERT_TRUE(advanceUntil([&] { return topMost() == root; })) << "the success card closes the whole flow";
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);

    EXPECT_EQ(manager().currentUser()->username(), "karin.ek@example.se");
    const QJsonObject body = received("POST", "paymentmethod").jsonObject();
    EXPECT_EQ(body.value("Type").toString(), "creditcard");
    EXPECT_TRUE(body.value("IsDefault").toBool());
    // The saved card shows as an external method with the brand and last four taken from the typed
    // number, and it becomes the default because of the switch.
    const auto card = methodWhere([](const ORVPaymentType& method) { return method.type() == "external"; });
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->brand(), "Visa");
    EXPECT_EQ(card->lastFour(), "1111");
    EXPECT_EQ(manager().currentUser()->defaultPaymentId(), card->paymentId());
    // The opener hears the user change before the card registration.
    EXPECT_EQ(opener->log, (QStringList{"userChanged", "registered"}));
    EXPECT_EQ(root->menuViewController()->signedInAsUserButton()->titleForState(kit::Control::Normal),
              "Karin Ek");
}

TEST_F(CardJourney, ASignedInPassengerReplacesACardAndLinksAWalletInPlaceOfIt) {
    signInEva();
    // The signed-in fixture user already has an external card; its id is the one the new card
    // replaces.
    const auto old = methodWhere([](const ORVPaymentType& method) { return method.type() == "external"; });
    ASSERT_NE(old, nullptr);
    const qint64 oldId = old->paymentId().value_or(-1);

    // Passing the old id makes the POST carry ReplacesId, and afterwards the old method is gone
    // from the user.
    const auto screen = openAddCard(oldId);
    enterCard(*screen, "5555555555554444", "123");
    testsupport::advance(1);
    QTest::mouseClick(screen->btnAdd(), Qt::LeftButton);
    ASSERT_TRUE(advanceUntil([&] { return topMost() == root; }));
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);
    EXPECT_EQ(received("POST", "paymentmethod").jsonObject().value("ReplacesId").toInteger(), oldId);
    EXPECT_EQ(manager().currentUser()->paymentTypeWithId(oldId), nullptr);
    const auto card = methodWhere([](const ORVPaymentType& method) { return method.lastFour() == "4444"; });
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->brand(), "MasterCard");
    const qint64 cardId = card->paymentId().value_or(-1);

    // The wallet takes the new card's place: linked, saved, then the card is deleted.
    const auto offering = kit::makeShared<kit::ViewController>();
    // A bare screen inside a navigation controller gives the wallet flow something to present
    // from.
    root->presentViewController(kit::makeShared<ORVNavigationViewController>(offering), false);
    testsupport::advance(1);
    ORVPaymentPaypalControllerAdapter flow;
    // The wallet flow gets the new card's id as the method it replaces.
    flow.displayPayPalRegistrationFlowForViewController(offering.get(), "cardJourney", std::nullopt, cardId);
    std::shared_ptr<kit::BraintreeWalletViewController> wallet;
    // The wallet may be shown directly or inside a navigation controller. The wait ends once it is
    // the visible screen and its email field exists.
    ASSERT_TRUE(advanceUntil([&] {
        auto top = topMost();
        if (const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(top)) {
            top = navigation->topViewController();
        }
        wallet = std::dynamic_pointer_cast<kit::BraintreeWalletViewController>(top);
        return wallet && wallet->emailField();
    }));
    testsupport::advance(1);
    wallet->emailField()->setText("eva.wallet@example.se");
    QTest::mouseClick(wallet->linkButton(), Qt::LeftButton);
    // The DELETE of the replaced card comes last in the flow, so once it is seen, the link and the
    // save have happened.
    ASSERT_TRUE(advanceUntil(
        [&] { return !service.requests("DELETE", QString("paymentmethod/%1").arg(cardId)).isEmpty(); }));
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);
    // The latest saved method is of the wallet type, the card id is gone, and a method with the
    // typed email exists.
    EXPECT_EQ(received("POST", "paymentmethod").jsonObject().value("Type").toString(), "paypal");
    EXPECT_EQ(manager().currentUser()->paymentTypeWithId(cardId), nullptr);
    const auto linked = methodWhere(
        [](const ORVPaymentType& method) { return method.emailAddress() == "eva.wallet@example.se"; });
    EXPECT_NE(linked, nullptr);
}

TEST_F(CardJourney, ARefusedSecurityCodeEmptiesTheCodeFieldForAnotherTry) {
    signInEva();
    const auto screen = openAddCard();
    // The service refuses this security code, so the add fails.
    enterCard(*screen, "4111111111111111", "200");
    testsupport::advance(1);
    QTest::mouseClick(screen->btnAdd(), Qt::LeftButton);
    // Waits until the code field is emptied. It must then have focus, the number must be kept, add
    // must stay disabled until the code is retyped, an alert must be up, and the card screen's
    // navigation must remain on top.
    ASSERT_TRUE(advanceUntil([&] { return screen->cardCvvField()->text().isEmpty(); }));
    EXPECT_TRUE(screen->cardCvvField()->isFirstResponder());
    EXPECT_EQ(screen->cardNumberField()->text(), "4111111111111111") << "only the code is typed again";
    EXPECT_FALSE(screen->btnAdd()->isEnabled());
    EXPECT_TRUE(kit::AlertView::anyVisible());
    EXPECT_EQ(topMost(), screen->navigationController());
}
