/*
 * Exercises the wallet-linking flow of ORVPaymentPaypalControllerAdapter inside the editor test
 * harness. The fixture swaps the payment manager's platform for WalletPlatform, which forwards
 * card work to the real platform but answers wallet-screen requests with a bare ViewController and
 * records who to report back to; tests then play the processor by calling that owner's callbacks
 * directly. WalletOwner collects the tokens the flow hands its delegate, and events() narrows the
 * shared analytics hits to the flow's category so tests can assert exact event sequences. Some
 * tests re-register the real platform to reach the processor's own wallet screen, others go
 * through the information page that wraps the flow. Outcomes are read from which controllers
 * remain presented on root and on the offering stack.
 */
#include "payments/editors/EditorTesting.h"

#include "LibraryImplementation.h"

#include "account/ORVSignInOrRegisterViewController.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVPayPalInfoViewController.h"
#include "payments/ORVPaymentManager.h"
#include "payments/ORVPaymentMethodAddedViewController.h"
#include "payments/ORVPaymentPaypalControllerAdapter.h"
#include "shell/ORVBackgroundImageHelper.h"

#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/services/payments/BraintreeWalletViewController.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/LabelLineSpacing.h"
#include "kit/ui/controls/ProgressHUD.h"

using namespace editortest;

namespace {

/// The processor's wallet screen, played by a plain screen the test reports from.
class WalletPlatform : public ORVPaymentPlatformInterface {
public:
    // Keeps the real platform so tokenizing, validation, brand and CVC views and the listener stay
    // real; only the wallet screen, anti-fraud data and logos are replaced.
    explicit WalletPlatform(std::shared_ptr<ORVPaymentPlatformInterface> real) : m_real(std::move(real)) {}
    QString UID() const override { return m_real->UID(); }
    void getPaymentTokenFrom(const ORVCardInfo& card, TokenSuccess onSuccess,
                             ErrorFailure onFailure) override {
        m_real->getPaymentTokenFrom(card, std::move(onSuccess), std::move(onFailure));
    }
    // Answers at once with no anti-fraud data and never calls the failure callback, so the flow
    // never waits here.
    void getAntiFraudInfoOnSuccess(AntiFraudSuccess onSuccess, ErrorFailure) override {
        onSuccess(std::nullopt);
    }
    // Each request appends its kind, keeps the owner weakly, builds a fresh screen and completes
    // synchronously, so screen always holds the latest one; tests lock owner to send the
    // processor's reports and need the flow still alive.
    void getPaymentInfoEntryViewControllerForType(
        unsigned type, const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>& screenOwner,
        ScreenCompletion onCompletion, Failure) override {
        kinds << type;
        owner = screenOwner;
        screen = kit::makeShared<kit::ViewController>();
        onCompletion(screen);
    }
    ORVPaymentCreditCardValidator& getCreditCardValidator() override {
        return m_real->getCreditCardValidator();
    }
    std::unique_ptr<ORVPaymentCardBrandView> getCardBrandViewWithFrame(const QRect& frame) override {
        return m_real->getCardBrandViewWithFrame(frame);
    }
    std::unique_ptr<ORVPaymentCardCVCView> getCardCVCViewWithFrame(const QRect& frame) override {
        return m_real->getCardCVCViewWithFrame(frame);
    }
    QImage logo() const override { return {}; }
    QImage logoFromBrandName(const QString&, const QSizeF&) const override { return {}; }
    ORVPaymentPlatformListener* delegate() const override { return m_real->delegate(); }
    // Ignored, so delegate() keeps returning the real platform's listener.
    void setDelegate(ORVPaymentPlatformListener*) override {}

    // Kinds requested, in call order; tests expect exactly one entry per start.
    QList<unsigned> kinds;
    std::weak_ptr<ORVPaymentPlatformViewControllerDelegate> owner;
    std::shared_ptr<kit::ViewController> screen;

private:
    std::shared_ptr<ORVPaymentPlatformInterface> m_real;
};

/// The owner of the flow, recording what it hears.
class WalletOwner : public ORVPaymentPaypalControllerAdapterDelegate {
public:
    void didSucceedRegisteringAccountForAnonymousUser(const ORVPaymentToken& token) override {
        anonymous << token;
    }
    void didSucceedRegisteringAccountForNonAnonymousUser(const ORVPaymentToken& token) override {
        signedIn << token;
    }
    QList<ORVPaymentToken> anonymous;
    QList<ORVPaymentToken> signedIn;
};

// Keeps only event hits whose category is the adapter's, formatted as "action / label"; an event
// with action vault and label Lyckades becomes "vault / Lyckades". Screen hits and other
// categories are dropped.
QStringList events() {
    QStringList found;
    for (const auto& hit : kit::WebAnalytics::sharedInstance().hits()) {
        if (hit.value(kit::AnalyticsFields::HitType) == kit::AnalyticsFields::EventHit &&
            hit.value(kit::AnalyticsFields::EventCategory) ==
                ORVPaymentPaypalControllerAdapter::AnalyticsCategory) {
            found << hit.value(kit::AnalyticsFields::EventAction) + " / " +
                         hit.value(kit::AnalyticsFields::EventLabel);
        }
    }
    return found;
}

class WalletFlowTest : public EditorTest {
protected:
    // Base setup runs first because root and the service come from it; the tracker is set before
    // the flow can log, and the real platform is saved before the wrapper replaces it so tests can
    // restore it.
    void SetUp() override {
        EditorTest::SetUp();
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-1"));
        real = ORVPaymentManager::sharedInstance().paymentPlatform();
        platform = std::make_shared<WalletPlatform>(real);
        ORVPaymentManager::sharedInstance().registerPlatform(platform);
        offering = kit::makeShared<kit::ViewController>();
        offeringStack = kit::makeShared<ORVNavigationViewController>(offering);
        root->presentViewController(offeringStack, false);
        // The offering stack must be on screen before the flow presents the wallet screen over it.
        testsupport::advance(1);
        flow.setDelegate(owner);
    }

    /// Starts the flow from the offering screen and lets the wallet screen come up.
    void start(std::optional<qint64> replaces = std::nullopt, std::optional<qint64> deletes = std::nullopt) {
        // The optional ids name the saved methods to replace and to delete once the wallet is
        // saved; advancing lets the wallet screen come up.
        flow.displayPayPalRegistrationFlowForViewController(offering.get(), "broadcast", replaces, deletes);
        testsupport::advance(1);
    }

    /// Eva signed in and the flow started over the real processor: its wallet screen, once it is
    /// up with its link button; none when it never comes.
    std::shared_ptr<kit::BraintreeWalletViewController> signedInOnTheProcessorsWalletScreen() {
        // Re-registers the unwrapped platform so the processor's own wallet screen appears; this
        // must happen before start, which picks up the registered platform.
        ORVPaymentManager::sharedInstance().registerPlatform(real);
        signInEva();
        start();
        std::shared_ptr<kit::BraintreeWalletViewController> wallet;
        // Polls until the offering stack presents the processor's wallet screen; the wait's result
        // is not checked, so a timeout leaves wallet null.
        testsupport::waitFor([&] {
            wallet = std::dynamic_pointer_cast<kit::BraintreeWalletViewController>(
                offeringStack->presentedViewController());
            return wallet != nullptr;
        });
        testsupport::advance(1);
        // Also null when the screen has no link button yet, so callers assert non-null before
        // clicking.
        return wallet && wallet->linkButton() ? wallet : nullptr;
    }

    /// The information page alone in its own navigation controller, in place of the offering screen.
    std::shared_ptr<ORVPayPalInfoViewController> presentInformationPage(bool addedPage = false) {
        // Clears the offering stack first so the page's navigation controller is the only thing
        // root presents; addedPage is forwarded to the factory.
        root->dismissViewController(false);
        testsupport::advance(1);
        return present<ORVPayPalInfoViewController>(
            ORVPayPalInfoViewController::
                payPalInfoViewControllerWrappedInNavigationControllerWithCrudPaymentMethodDelegate(
                    opener, "broadcast", addedPage));
    }

    // Token the tests feed as if the processor created it; tests compare its id and email against
    // what reaches the delegate or the container.
    static ORVPaymentToken walletToken() {
        ORVPaymentToken token;
        token.setTokenId("wallet-nonce");
        token.setType(ORVPaymentPaypalControllerAdapter::WalletTokenKind);
        token.setEmail("eva@example.com");
        return token;
    }

    std::shared_ptr<ORVPaymentPlatformInterface> real;
    std::shared_ptr<WalletPlatform> platform;
    std::shared_ptr<kit::ViewController> offering;
    std::shared_ptr<ORVNavigationViewController> offeringStack;
    // GoogleTest builds a new fixture per test, so every test starts with a fresh flow and an
    // owner with empty lists.
    ORVPaymentPaypalControllerAdapter flow;
    std::shared_ptr<WalletOwner> owner = std::make_shared<WalletOwner>();
};

} // namespace

TEST_F(WalletFlowTest, APassengerWithoutAnAccountGetsTheTokenAndNothingIsSaved) {
    start();
    // No sign-in, so exactly one wallet screen is requested and it is already presented.
    ASSERT_EQ(platform->kinds, QList<unsigned>{1});
    ASSERT_NE(platform->screen->presentingViewController(), nullptr);
    // Reports a created token to the flow through the owner the flow gave the platform.
    platform->owner.lock()->paymentPlatformViewControllerDidCreateToken(*platform->screen, walletToken());
    testsupport::advance(1);
    EXPECT_EQ(events(), QStringList{"vault / Lyckades"});
    // An anonymous passenger's token only reaches the delegate; no method is posted to the
    // service.
    EXPECT_TRUE(service.requests("POST", "paymentmethod").isEmpty());
    ASSERT_EQ(owner->anonymous.size(), 1);
    EXPECT_EQ(owner->anonymous.front().type(), 1u);
    EXPECT_EQ(owner->anonymous.front().email(), "eva@example.com");
    EXPECT_EQ(offeringStack->presentedViewController(), nullptr);
}

TEST_F(WalletFlowTest, ASignedInPassengersWalletReplacesOneMethodAndDeletesAnother) {
    signInEva();
    // Scripts the save reply before start so the flow's POST gets an Id back.
    service.script("POST", "paymentmethod", sim::Reply::json(QJsonObject{{"Id", 90}}));
    start(12, 7);
    platform->owner.lock()->paymentPlatformViewControllerDidCreateToken(*platform->screen, walletToken());
    // The DELETE of method 7 follows the save, so waiting for it and then for idle ensures both
    // requests finished.
    ASSERT_TRUE(
        testsupport::waitFor([&] { return !service.requests("DELETE", "paymentmethod/7").isEmpty(); }));
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);
    const QJsonObject body = received("POST", "paymentmethod").jsonObject();
    EXPECT_EQ(body.value("ReplacesId").toInteger(), 12);
    EXPECT_TRUE(body.value("IsDefault").toBool());
    EXPECT_EQ(body.value("Type").toString(), "paypal");
    EXPECT_EQ(service.requests("DELETE", "paymentmethod/7").size(), 1);
    // Both ids are cleared after the save, so a later save from the same flow neither replaces nor
    // deletes again.
    EXPECT_FALSE(flow.paymentIdToReplace());
    EXPECT_FALSE(flow.paymentIdToDelete());
    EXPECT_EQ(events(), QStringList{"register / Lyckades"});
    EXPECT_TRUE(owner->signedIn.isEmpty()) << "the offering screen asked for no added page";
    EXPECT_EQ(root->presentedViewController(), nullptr) << "the offering stack closed with the wallet screen";
}

TEST_F(WalletFlowTest, CancelSendsOneEventAndClosesOnlyTheWalletScreen) {
    start();
    // A cancel from the processor logs a single cancel event and dismisses only the wallet screen,
    // leaving the offering stack presented.
    platform->owner.lock()->paymentPlatformViewControllerUserCancelled(*platform->screen);
    testsupport::advance(1);
    EXPECT_EQ(events(), QStringList{"cancel / Stängde PayPal-klient"});
    EXPECT_EQ(offeringStack->presentedViewController(), nullptr);
    EXPECT_EQ(root->presentedViewController(), offeringStack);
    EXPECT_TRUE(owner->anonymous.isEmpty());
}

TEST_F(WalletFlowTest, TwoProgressReportsShareOneOverlay) {
    start();
    const auto reporter = platform->owner.lock();
    // A second in-progress report reuses the existing overlay instead of stacking another.
    reporter->paymentPlatformViewControllerInProgress(*platform->screen);
    kit::ProgressHUD* first = flow.progressHud();
    ASSERT_NE(first, nullptr);
    reporter->paymentPlatformViewControllerInProgress(*platform->screen);
    EXPECT_EQ(flow.progressHud(), first);
    // A failure removes the overlay and logs a vault failure, since no sign-in happened.
    reporter->paymentPlatformViewControllerDidFailWithError(*platform->screen, kit::Error());
    EXPECT_EQ(flow.progressHud(), nullptr);
    EXPECT_EQ(events(), QStringList{"vault / Misslyckades (PayPal-klient)"});
}

TEST_F(WalletFlowTest, ARefusedLinkIsToldByAnAlertAndTheWalletScreenStaysForAnotherTry) {
    const auto wallet = signedInOnTheProcessorsWalletScreen();
    ASSERT_NE(wallet, nullptr);
    // A 422 with an error body from the processor's wallet endpoint; the alert shows the generic
    // error_other_message text, not the service's message.
    service.script("POST", "processors/braintree/wallet",
                   sim::Reply::json(QJsonObject{{"error", QJsonObject{{"message", "Kontot är spärrat"},
                                                                      {"code", "account_locked"}}}},
                                    422));
    wallet->emailField()->setText("eva@wallet.example");
    QTest::mouseClick(wallet->linkButton(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitFor([] { return kit::AlertView::visibleAlert() != nullptr; }));
    testsupport::advance(1);
    EXPECT_EQ(shownAlerts(), QStringList{text("error_other_message")});
    EXPECT_EQ(events(), QStringList{"register / Misslyckades (PayPal-klient)"});
    EXPECT_EQ(flow.progressHud(), nullptr);
    // The wallet screen stays presented so the passenger can retry, and no method is saved.
    EXPECT_EQ(offeringStack->presentedViewController(), wallet);
    EXPECT_TRUE(service.requests("POST", "paymentmethod").isEmpty());
}

// A wallet linked as the application ends is added: the end comes as LINK is clicked, while the
// processor links the wallet, and waits for the method sent to the service and the phone's copy.
TEST_F(WalletFlowTest, AWalletLinkedAsTheApplicationEndsIsAdded) {
    const auto wallet = signedInOnTheProcessorsWalletScreen();
    ASSERT_NE(wallet, nullptr);
    wallet->emailField()->setText("eva@wallet.example");
    QTest::mouseClick(wallet->linkButton(), Qt::LeftButton);

    // Called right after the click; the assertions below hold only if termination waited for the
    // link and the save.
    kit::Application::sharedApplication().terminate();
    ASSERT_EQ(service.requests("POST", "paymentmethod").size(), 1) << "the end waited for the link";
    EXPECT_EQ(received("POST", "paymentmethod").jsonObject().value("Type").toString(), "paypal");
    // value_or yields an empty list when the user has no payment types, making any_of false
    // instead of failing on an empty optional.
    const ORVUser::PaymentTypes methods =
        manager().currentUser()->paymentTypes().value_or(ORVUser::PaymentTypes());
    EXPECT_TRUE(std::any_of(methods.begin(), methods.end(), [](const auto& method) {
        return method && method->isPayPalAccount();
    })) << "the phone's copy of the account holds it";
}

TEST_F(WalletFlowTest, WithStripeTheOverlayOnlyComesAndGoes) {
    // With the card provider set to stripe, the flow never presents a wallet screen; only the
    // overlay shows briefly, leaving no HUD on the window and no events.
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"CreditCardPaymentsProvider", "stripe"}});
    start();
    testsupport::advance(1);
    EXPECT_EQ(offeringStack->presentedViewController(), nullptr);
    EXPECT_EQ(kit::ProgressHUD::HUDForView(&window), nullptr);
    EXPECT_TRUE(events().isEmpty());
}

TEST_F(WalletFlowTest, TheInformationPageHandsALinkedAccountToTheContainerOnItsOwnStack) {
    const auto page = presentInformationPage(true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->loginButton()->title(), text("register_paypal_description_button_title"));
    // The page handles an anonymous success by pushing the sign-in-or-register container on its
    // own navigation stack, carrying the token.
    page->didSucceedRegisteringAccountForAnonymousUser(walletToken());
    testsupport::advance(1);
    const auto container =
        std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(navigation->topViewController());
    ASSERT_NE(container, nullptr);
    // The container opens at registration, makes the method default and shows the added page
    // because the page was built with addedPage true.
    EXPECT_TRUE(container->startAtRegister());
    EXPECT_EQ(container->paymentToken()->tokenId(), "wallet-nonce");
    EXPECT_TRUE(container->paymentMethodShouldBeDefault());
    EXPECT_TRUE(container->shouldShowAddedPaymentViewController());

    // The button starts the flow from the page, with one flow object for every press.
    page->didClickLogin();
    // A second press reuses the same flow object, which counts both requests.
    ORVPaymentPaypalControllerAdapter* first = page->payPalController();
    page->didClickLogin();
    EXPECT_EQ(page->payPalController(), first);
    EXPECT_EQ(first->requestCount(), 2);
}

TEST_F(WalletFlowTest, ASaveThatFailsIsToldAndClosesOnlyTheWalletScreen) {
    signInEva();
    // A 500 with a message; unlike the 422 from the processor, this message is shown verbatim in
    // the alert.
    service.script("POST", "paymentmethod", sim::Reply::message(500, "Nere för underhåll"));
    start();
    // Marks progress first so the test can check the overlay is removed after the failed save.
    platform->owner.lock()->paymentPlatformViewControllerInProgress(*platform->screen);
    platform->owner.lock()->paymentPlatformViewControllerDidCreateToken(*platform->screen, walletToken());
    ASSERT_TRUE(testsupport::waitFor([] { return kit::AlertView::visibleAlert() != nullptr; }));
    testsupport::advance(1);
    EXPECT_EQ(shownAlerts(), QStringList{"Nere för underhåll"});
    EXPECT_EQ(events(), QStringList{"register / Misslyckades"});
    EXPECT_EQ(flow.progressHud(), nullptr);
    // Only the wallet screen closes and the delegate hears nothing, since the save failed.
    EXPECT_EQ(offeringStack->presentedViewController(), nullptr);
    EXPECT_EQ(root->presentedViewController(), offeringStack) << "the offering screen stays";
    EXPECT_TRUE(owner->signedIn.isEmpty());
}

TEST_F(WalletFlowTest, ASignedInPassengersSavedWalletEndsOnTheAddedPageOnlyWhenThePageAsksForIt) {
    signInEva();
    // Runs both cases in one test with the same signed-in user; each pass re-scripts the save and
    // presentInformationPage dismisses the previous stack. SCOPED_TRACE labels failures with the
    // case.
    for (const bool addedPage : {true, false}) {
        SCOPED_TRACE(addedPage);
        service.script("POST", "paymentmethod", sim::Reply::json(QJsonObject{{"Id", 90}}));
        const auto page = presentInformationPage(addedPage);
        page->didClickLogin();
        testsupport::advance(1);
        // The page's button started the flow through the fixture's wrapper platform, whose fresh
        // screen must be presented.
        ASSERT_NE(platform->screen->presentingViewController(), nullptr);
        platform->owner.lock()->paymentPlatformViewControllerDidCreateToken(*platform->screen, walletToken());
        ASSERT_TRUE(waitUntilIdle());
        testsupport::advance(1);
        const auto added =
            std::dynamic_pointer_cast<ORVPaymentMethodAddedViewController>(navigation->topViewController());
        if (addedPage) {
            ASSERT_NE(added, nullptr);
            EXPECT_TRUE(added->paymentMethodTypeIsPayPal());
            EXPECT_EQ(navigation->presentedViewController(), nullptr) << "the wallet screen closed first";
            EXPECT_EQ(root->presentedViewController(), navigation);
        } else {
            EXPECT_EQ(added, nullptr);
            EXPECT_EQ(root->presentedViewController(), nullptr) << "the page's whole stack closed";
        }
    }
}

TEST_F(WalletFlowTest, CancelOnTheInformationPageClosesItsStack) {
    const auto page = presentInformationPage();
    // Cancel is the left bar button; its screen name is read from all analytics values because it
    // is not an event in the flow's category.
    page->navigationItem().leftBarButtonItem()->trigger();
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(testsupport::webAnalyticsValues(kit::AnalyticsFields::ScreenName)
                    .contains("Avbryt information betalmedel (PayPal)"));
}

TEST_F(WalletFlowTest, TheLogInButtonIsSetInTheBrandsFont) {
    const auto page = presentInformationPage();
    // Compares family and pixel size at 15 against the library's standard font.
    const QFont brand = LibraryImplementation().standardFontWithSize(15);
    EXPECT_EQ(page->loginButton()->font().family(), brand.family());
    EXPECT_EQ(page->loginButton()->font().pixelSize(), 15);
}

TEST_F(WalletFlowTest, TheInformationPageLiesOnTheBackgroundPictureAndSpacesItsText) {
    const auto page = presentInformationPage();
    auto* pageView = qobject_cast<kit::View*>(page->view());
    ASSERT_NE(pageView, nullptr);
    // The page's pattern must be the helper's background image for this controller, compared by
    // bitmap.
    ASSERT_FALSE(pageView->backgroundPattern().isNull());
    EXPECT_EQ(pageView->backgroundPattern().bitmap(),
              ORVBackgroundImageHelper::backgroundImageForViewController(page.get()).bitmap());

    auto* body = page->view()->findChild<kit::Label*>("textLabel");
    ASSERT_NE(body, nullptr);
    // Line spacing of 2 only adds height between lines, so the comparison below needs a body that
    // wraps.
    EXPECT_EQ(kit::lineSpacing(*body), 2);
    // Same font, text and unlimited lines as the body, without spacing, as the baseline height.
    kit::Label unspaced;
    unspaced.setFont(body->font());
    unspaced.setNumberOfLines(0);
    unspaced.setText(body->text());
    const int width = body->width();
    // Guards that the text wraps to more than one line at the body's width; otherwise spacing
    // could not change the height.
    ASSERT_GT(unspaced.heightForWidth(width), QFontMetrics(body->font()).lineSpacing()) << "several lines";
    EXPECT_GT(body->heightForWidth(width), unspaced.heightForWidth(width)) << "the room is laid out, too";

    // Embedded in the add-card screen, the page lets that screen's own background show.
    root->dismissViewController(false);
    testsupport::advance(1);
    const auto addCard = present<ORVCrudCreditCardViewController>(
        ORVCrudCreditCardViewController::
            crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                "broadcast", QString(), opener, true, false, std::nullopt, std::nullopt));
    ASSERT_NE(addCard->payPalInfoViewController(), nullptr);
    // Embedded, the info page sets no background pattern, so the add-card screen's background
    // shows through.
    EXPECT_TRUE(
        qobject_cast<kit::View*>(addCard->payPalInfoViewController()->view())->backgroundPattern().isNull());
}
