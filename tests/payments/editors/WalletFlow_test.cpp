#include "payments/editors/EditorTesting.h"

#include "account/ORVSignInOrRegisterViewController.h"
#include "payments/ORVPayPalInfoViewController.h"
#include "payments/ORVPaymentManager.h"
#include "payments/ORVPaymentPaypalControllerAdapter.h"

#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/controls/ProgressHUD.h"

using namespace editortest;

namespace {

/// The processor's wallet screen, played by a plain screen the test reports from.
class WalletPlatform : public ORVPaymentPlatformInterface {
public:
    explicit WalletPlatform(std::shared_ptr<ORVPaymentPlatformInterface> real) : m_real(std::move(real)) {}
    QString UID() const override { return m_real->UID(); }
    void getPaymentTokenFrom(const ORVCardInfo& card, TokenSuccess onSuccess,
                             ErrorFailure onFailure) override {
        m_real->getPaymentTokenFrom(card, std::move(onSuccess), std::move(onFailure));
    }
    void getAntiFraudInfoOnSuccess(AntiFraudSuccess onSuccess, ErrorFailure) override {
        onSuccess(std::nullopt);
    }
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
    void setDelegate(ORVPaymentPlatformListener*) override {}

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
    void SetUp() override {
        EditorTest::SetUp();
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-1"));
        real = ORVPaymentManager::sharedInstance().paymentPlatform();
        platform = std::make_shared<WalletPlatform>(real);
        ORVPaymentManager::sharedInstance().registerPlatform(platform);
        offering = kit::makeShared<kit::ViewController>();
        offeringStack = kit::makeShared<ORVNavigationViewController>(offering);
        root->presentViewController(offeringStack, false);
        testsupport::advance(1);
        flow.setDelegate(owner);
    }

    /// Starts the flow from the offering screen and lets the wallet screen come up.
    void start(std::optional<qint64> replaces = std::nullopt, std::optional<qint64> deletes = std::nullopt) {
        flow.displayPayPalRegistrationFlowForViewController(offering.get(), "broadcast", replaces, deletes);
        testsupport::advance(1);
    }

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
    ORVPaymentPaypalControllerAdapter flow;
    std::shared_ptr<WalletOwner> owner = std::make_shared<WalletOwner>();
};

} // namespace

TEST_F(WalletFlowTest, APassengerWithoutAnAccountGetsTheTokenAndNothingIsSaved) {
    start();
    ASSERT_EQ(platform->kinds, QList<unsigned>{1});
    ASSERT_NE(platform->screen->presentingViewController(), nullptr);
    platform->owner.lock()->paymentPlatformViewControllerDidCreateToken(*platform->screen, walletToken());
    testsupport::advance(1);
    EXPECT_EQ(events(), QStringList{"vault / Lyckades"});
    EXPECT_TRUE(service.requests("POST", "paymentmethod").isEmpty());
    ASSERT_EQ(owner->anonymous.size(), 1);
    EXPECT_EQ(owner->anonymous.front().type(), 1u);
    EXPECT_EQ(owner->anonymous.front().email(), "eva@example.com");
    EXPECT_EQ(offeringStack->presentedViewController(), nullptr);
}

TEST_F(WalletFlowTest, ASignedInPassengersWalletReplacesOneMethodAndDeletesAnother) {
    signInEva();
    service.script("POST", "paymentmethod", sim::Reply::json(QJsonObject{{"Id", 90}}));
    start(12, 7);
    platform->owner.lock()->paymentPlatformViewControllerDidCreateToken(*platform->screen, walletToken());
    ASSERT_TRUE(
        testsupport::waitFor([&] { return !service.requests("DELETE", "paymentmethod/7").isEmpty(); }));
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);
    const QJsonObject body = received("POST", "paymentmethod").jsonObject();
    EXPECT_EQ(body.value("ReplacesId").toInteger(), 12);
    EXPECT_TRUE(body.value("IsDefault").toBool());
    EXPECT_EQ(body.value("Type").toString(), "paypal");
    EXPECT_EQ(service.requests("DELETE", "paymentmethod/7").size(), 1);
    EXPECT_FALSE(flow.paymentIdToReplace());
    EXPECT_FALSE(flow.paymentIdToDelete());
    EXPECT_EQ(events(), QStringList{"register / Lyckades"});
    EXPECT_TRUE(owner->signedIn.isEmpty()) << "the offering screen asked for no added page";
    EXPECT_EQ(root->presentedViewController(), nullptr) << "the offering stack closed with the wallet screen";
}

TEST_F(WalletFlowTest, CancelSendsOneEventAndClosesOnlyTheWalletScreen) {
    start();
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
    reporter->paymentPlatformViewControllerInProgress(*platform->screen);
    kit::ProgressHUD* first = flow.progressHud();
    ASSERT_NE(first, nullptr);
    reporter->paymentPlatformViewControllerInProgress(*platform->screen);
    EXPECT_EQ(flow.progressHud(), first);
    reporter->paymentPlatformViewControllerDidFailWithError(*platform->screen, kit::Error());
    EXPECT_EQ(flow.progressHud(), nullptr);
    EXPECT_EQ(events(), QStringList{"vault / Misslyckades (PayPal-klient)"});
}

TEST_F(WalletFlowTest, WithStripeTheOverlayOnlyComesAndGoes) {
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"CreditCardPaymentsProvider", "stripe"}});
    start();
    testsupport::advance(1);
    EXPECT_EQ(offeringStack->presentedViewController(), nullptr);
    EXPECT_EQ(kit::ProgressHUD::HUDForView(&window), nullptr);
    EXPECT_TRUE(events().isEmpty());
}

TEST_F(WalletFlowTest, TheInformationPageHandsALinkedAccountToTheContainerOnItsOwnStack) {
    root->dismissViewController(false);
    testsupport::advance(1);
    const auto page = present<ORVPayPalInfoViewController>(
        ORVPayPalInfoViewController::
            payPalInfoViewControllerWrappedInNavigationControllerWithCrudPaymentMethodDelegate(
                opener, "broadcast", true));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->loginButton()->title(), text("register_paypal_description_button_title"));
    page->didSucceedRegisteringAccountForAnonymousUser(walletToken());
    testsupport::advance(1);
    const auto container =
        std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(navigation->topViewController());
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->startAtRegister());
    EXPECT_EQ(container->paymentToken()->tokenId(), "wallet-nonce");
    EXPECT_TRUE(container->paymentMethodShouldBeDefault());
    EXPECT_TRUE(container->shouldShowAddedPaymentViewController());

    // The button starts the flow from the page, with one flow object for every press.
    page->didClickLogin();
    ORVPaymentPaypalControllerAdapter* first = page->payPalController();
    page->didClickLogin();
    EXPECT_EQ(page->payPalController(), first);
    EXPECT_EQ(first->requestCount(), 2);
}
