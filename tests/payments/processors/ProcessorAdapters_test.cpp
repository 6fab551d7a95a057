// The two processor adapters against scripted processors: keys, tokens, device data, entry
// screens.
#include "payments/processors/ProcessorFixture.h"

#include "core/ORVLocalization.h"
#include "kit/ui/SharedObject.h"
#include "payments/ORVBraintreePayPalViewController.h"
#include "payments/ORVBraintreePlatform.h"
#include "payments/ORVStripePlatform.h"

#include "LibraryImplementation.h"
#include "core/OrvantaLibrary.h"
#include "shell/ORVBrandingHelper.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"

using namespace processortest;

namespace {

// Shared card for every tokenisation in this file; its month "12" and year "2030" are expected to
// reach the Stripe gateway as the integers 12 and 2030.
const ORVCardInfo kCard("4111 1111 1111 1111", "12", "2030", "123");

/// The owner of a wallet screen, recording its reports.
class WalletOwner : public ORVPaymentPlatformViewControllerDelegate {
public:
    // Each callback appends a word to reports, so tests compare the whole sequence of callbacks in
    // order; the token and the error are kept for field checks.
    void paymentPlatformViewControllerDidCreateToken(kit::ViewController&,
                                                     const ORVPaymentToken& token) override {
        reports << "created";
        created = token;
    }
    void paymentPlatformViewControllerDidFailWithError(kit::ViewController&,
                                                       const kit::Error& error) override {
        reports << "failed";
        failure = error;
    }
    void paymentPlatformViewControllerUserCancelled(kit::ViewController&) override { reports << "cancelled"; }
    void paymentPlatformViewControllerInProgress(kit::ViewController&) override { reports << "in progress"; }

    // The callbacks in the order they ran, for example "in progress" then "created".
    QStringList reports;
    ORVPaymentToken created;
    // Set only by the failure callback; its presence alone tells a test that a failure was
    // reported.
    std::optional<kit::Error> failure;
};

using AdapterTest = ProcessorTest;

} // namespace

// Two tokenisations begun before any key has arrived share one key request: askedBy holds a single
// "braintree" until answer() resolves the oldest waiting request, after which both finish. The
// gateway is asked to validate and only one client is made.
TEST_F(AdapterTest, BraintreeVaultsWithValidationAndAsksForOneKeyAtATime) {
    ORVBraintreePlatform platform(&listener);
    Tokenised first;
    Tokenised second;
    platform.getPaymentTokenFrom(kCard, first.success(), first.failed());
    platform.getPaymentTokenFrom(kCard, second.success(), second.failed());
    EXPECT_EQ(listener.askedBy, QStringList{"braintree"}) << "the second waits for the first key";
    listener.answer(braintreeToken());
    ASSERT_TRUE(first.token && second.token);
    EXPECT_EQ(first.token->tokenId(), "scripted-nonce-1");
    EXPECT_EQ(first.token->type(), ORVPaymentTokenTypeCard);
    // A card nonce carries no e-mail, so email() is expected to be null rather than empty.
    EXPECT_TRUE(first.token->email().isNull());
    EXPECT_TRUE(braintreeGateway->lastShouldValidate);
    EXPECT_EQ(braintreeGateway->clientsMade, 1);

    // A wallet account's nonce carries its e-mail.
    braintreeGateway->method = kit::BraintreePaymentMethod{"wallet-nonce", true, "eva@example.com"};
    // The client made from the first key is kept, so this third tokenisation needs no new request
    // and askedBy stays at one.
    Tokenised wallet;
    platform.getPaymentTokenFrom(kCard, wallet.success(), wallet.failed());
    ASSERT_TRUE(wallet.token);
    EXPECT_EQ(wallet.token->type(), ORVPaymentTokenTypeWallet);
    EXPECT_EQ(wallet.token->email(), "eva@example.com");
    EXPECT_EQ(listener.askedBy.size(), 1) << "the client is kept";
}

// Each case ends the shared key request differently; both waiters must get a failure and neither a
// token. Because no client is kept after a failure, the first call of the next case asks again, so
// askedBy grows by one per case.
TEST_F(AdapterTest, BraintreeKeyFailuresReachEveryWaiterAndLeaveNoClient) {
    ORVBraintreePlatform platform(&listener);
    struct Case {
        const char* name;
        std::function<void()> answer;
        bool hasError;
    };
    const kit::Error refused{"ORVNetworkError", 666, {}};
    const QList<Case> cases = {
        {"refused", [&] { listener.fail(refused); }, true},
        {"no Token", [&] { listener.fail(std::nullopt); }, false},
        {"not base64", [&] { listener.answer("%%%"); }, true},
        {"not JSON", [&] { listener.answer(QString::fromLatin1(QByteArray("not json").toBase64())); }, true},
        {"another address", [&] { listener.answer(braintreeToken(true, "http://processor.invalid/")); },
         true},
        {"unknown environment",
         [&] { listener.answer(braintreeToken(true, "https://p.invalid/", "staging")); }, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Tokenised first;
        Tokenised second;
        platform.getPaymentTokenFrom(kCard, first.success(), first.failed());
        platform.getPaymentTokenFrom(kCard, second.success(), second.failed());
        // Every case answers the one waiting request; a case that left it waiting would make the
        // next case's answer reach stale callbacks.
        test.answer();
        ASSERT_TRUE(first.failure && second.failure);
        // Only the refusal without an error reaches the waiters as an empty optional; a key that
        // is not base64, not JSON, or names an address or environment the adapter does not accept
        // fails with an error.
        EXPECT_EQ(first.failure->has_value(), test.hasError);
        EXPECT_FALSE(first.token || second.token);
    }
    EXPECT_EQ(listener.askedBy.size(), cases.size()) << "each operation after a failure asks again";
    // No case reaches a vault call, so the gateway never receives the card without a valid client.
    EXPECT_EQ(braintreeGateway->vaults, 0);
}

// production is set before the platform is built. Two device-data calls made before the key
// arrives wait on one request; a third after it reuses the same collector, so the first and third
// answers are equal and contain "production".
TEST_F(AdapterTest, BraintreeDeviceDataNeedsOneKeyAndOneCollector) {
    listener.production = true;
    ORVBraintreePlatform platform(&listener);
    QList<std::optional<QString>> answers;
    for (int call = 0; call < 2; ++call) {
        platform.getAntiFraudInfoOnSuccess([&](const std::optional<QString>& data) { answers << data; },
                                           nullptr);
    }
    listener.answer(braintreeToken());
    platform.getAntiFraudInfoOnSuccess([&](const std::optional<QString>& data) { answers << data; }, nullptr);
    ASSERT_EQ(answers.size(), 3);
    EXPECT_TRUE(answers[0]->contains("production"));
    EXPECT_EQ(answers[0], answers[2]);
    EXPECT_EQ(listener.askedBy.size(), 1);
    EXPECT_EQ(braintreeGateway->collectorsMade, 1);
    // environmentQuestions counts listener calls; one means the environment is read once, when the
    // collector is made, and not on each call.
    EXPECT_EQ(listener.environmentQuestions, 1) << "the environment is read when the collector is made";

    // Without a listener the sandbox is used; here the key request cannot be made at all.
    ORVBraintreePlatform orphan;
    std::optional<std::optional<kit::Error>> failure;
    orphan.getAntiFraudInfoOnSuccess(nullptr,
                                     [&](const std::optional<kit::Error>& error) { failure = error; });
    EXPECT_TRUE(failure.has_value());
}

// Type 0 on Braintree and type 1 on Stripe have no entry screen: each fails at once without asking
// for a key. Type 1 on Braintree asks for a key and delivers the screen once the key is answered,
// with no further failure.
TEST_F(AdapterTest, EntryScreensOnlyForWalletsWithBraintree) {
    ORVBraintreePlatform braintree(&listener);
    ORVStripePlatform stripe(&listener);
    auto owner = std::make_shared<WalletOwner>();
    int failures = 0;
    std::shared_ptr<kit::ViewController> screen;
    braintree.getPaymentInfoEntryViewControllerForType(0, owner, nullptr, [&] { ++failures; });
    stripe.getPaymentInfoEntryViewControllerForType(1, owner, nullptr, [&] { ++failures; });
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(listener.askedBy.isEmpty()) << "no key for a kind without a screen";

    braintree.getPaymentInfoEntryViewControllerForType(
        1, owner, [&](const std::shared_ptr<kit::ViewController>& made) { screen = made; },
        [&] { ++failures; });
    listener.answer(braintreeToken());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(failures, 2);
}

// Each case sets the application's language before the screen loads. A token with walletEnabled
// false fails with code 1; a preparation error passes its own code, 9, through; a working screen
// takes "nb_NO" for Norwegian and falls back to "sv_SE" for any other language.
TEST_F(AdapterTest, TheWalletScreenReportsToItsOwnerInTheApplicationsLanguage) {
    struct Case {
        const char* name;
        bool walletEnabled;
        std::optional<kit::Error> preparationError;
        QString language;
        QStringList reports;
        qint64 code;
        QString locale;
    };
    const kit::Error unprepared{"kit.braintree.wallet", 9, {}};
    const QList<Case> cases = {
        {"no wallet configuration", false, std::nullopt, "sv", {"failed"}, 1, QString()},
        {"failed preparation", true, unprepared, "sv", {"failed"}, 9, QString()},
        {"Norwegian", true, std::nullopt, "nb", {}, 0, "nb_NO"},
        {"another language", true, std::nullopt, "de", {}, 0, "sv_SE"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ORVLocalization::sharedLocalization().setCurrentLocale(test.language);
        braintreeGateway->walletPreparationError = test.preparationError;
        auto owner = std::make_shared<WalletOwner>();
        auto client = kit::BraintreeClient::fromClientToken(braintreeToken(test.walletEnabled), nullptr);
        auto screen = kit::makeShared<ORVBraintreePayPalViewController>(client, owner);
        screen->loadViewIfNeeded();
        EXPECT_EQ(owner->reports, test.reports);
        if (owner->failure) {
            EXPECT_EQ(owner->failure->code, test.code);
            // After a failure during loading, no sharing view is built.
            EXPECT_EQ(screen->sharingView(), nullptr) << "nothing is shown";
        } else {
            EXPECT_EQ(screen->locale(), test.locale);
        }
    }
}

// Pressing the link button reports "in progress" and then "created" with the wallet nonce's type
// and e-mail; with a scripted gateway error the next press reports "in progress" then "failed",
// and the cancel button adds "cancelled".
TEST_F(AdapterTest, TheWalletScreensReportsBecomeTokens) {
    auto owner = std::make_shared<WalletOwner>();
    auto client = kit::BraintreeClient::fromClientToken(braintreeToken(), nullptr);
    auto screen = kit::makeShared<ORVBraintreePayPalViewController>(client, owner);
    screen->loadViewIfNeeded();
    braintreeGateway->method = kit::BraintreePaymentMethod{"wallet-nonce", true, "eva@example.com"};
    screen->emailField()->setText("eva@example.com");
    // The signal is emitted directly with an empty argument, so the link action runs without a
    // real touch.
    Q_EMIT screen->linkButton()->touchUpInside({});
    EXPECT_EQ(owner->reports, (QStringList{"in progress", "created"}));
    EXPECT_EQ(owner->created.tokenId(), "wallet-nonce");
    EXPECT_EQ(owner->created.type(), ORVPaymentTokenTypeWallet);
    EXPECT_EQ(owner->created.email(), "eva@example.com");

    braintreeGateway->error = kit::Error{"kit.braintree.wallet", 3, {}};
    Q_EMIT screen->linkButton()->touchUpInside({});
    screen->cancelButton()->click();
    EXPECT_EQ(owner->reports, (QStringList{"in progress", "created", "in progress", "failed", "cancelled"}));
}

// The library delegate and branding are installed before the screen loads, so it is built with
// them; a separate LibraryImplementation gives the expected colours and fonts to compare with.
TEST_F(AdapterTest, TheWalletScreenWearsTheApplicationsLookUnderATitleBarWithAClose) {
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
    ORVBrandingHelper::setupBrandingForApplication();
    const LibraryImplementation brand;
    auto owner = std::make_shared<WalletOwner>();
    auto client = kit::BraintreeClient::fromClientToken(braintreeToken(), nullptr);
    auto screen = kit::makeShared<ORVBraintreePayPalViewController>(client, owner);
    screen->loadViewIfNeeded();
    ASSERT_NE(screen->bar(), nullptr);
    EXPECT_EQ(screen->bar()->title(), "PayPal");
    EXPECT_EQ(screen->bar()->barTintColor(), brand.titleBarColor()) << "the bar of the library's screens";
    const auto close = screen->navigationItem().leftBarButtonItem();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->image().isNull()) << "the library's close cross";
    EXPECT_EQ(screen->emailField()->font().family(), brand.standardFontWithSize(16).family());
    EXPECT_EQ(screen->linkButton()->font().family(), brand.standardBoldFontWithSize(15).family());
    EXPECT_EQ(screen->linkButton()->titleColor(kit::Control::Normal), brand.primaryButtonTextColor());

    ASSERT_NE(screen->cancelButton(), nullptr);
    // The close item's cancel button is expected to report only "cancelled", with no failure
    // first.
    screen->cancelButton()->click();
    EXPECT_EQ(owner->reports, QStringList{"cancelled"}) << "closing is cancelling";
}

// Stripe keeps one key per environment. Two early calls share a single "stripe" request; the key
// is installed once and both tokenise, with the card's expiry strings arriving as integers.
TEST_F(AdapterTest, StripeFetchesEachEnvironmentsKeyOnceAndInstallsItOnce) {
    ORVStripePlatform platform(&listener);
    Tokenised first;
    Tokenised second;
    platform.getPaymentTokenFrom(kCard, first.success(), first.failed());
    platform.getPaymentTokenFrom(kCard, second.success(), second.failed());
    EXPECT_EQ(listener.askedBy, QStringList{"stripe"});
    listener.answer("pk_test_1");
    ASSERT_TRUE(first.token && second.token);
    EXPECT_EQ(first.token->tokenId(), "tok_scripted_1");
    EXPECT_EQ(first.token->type(), ORVPaymentTokenTypeCard);
    EXPECT_EQ(stripeGateway->lastExpMonth, 12);
    EXPECT_EQ(stripeGateway->lastExpYear, 2030);
    EXPECT_EQ(stripeGateway->installedKeys, QStringList{"pk_test_1"});
    EXPECT_EQ(platform.testToken(), "pk_test_1");

    // Production has its own key; switching back installs the test key again, unasked.
    listener.production = true;
    // Production needs its own request. Switching back reuses the stored test key without asking,
    // yet installs it again because the installed key changed, which gives three installs for two
    // requests.
    Tokenised production;
    platform.getPaymentTokenFrom(kCard, production.success(), production.failed());
    listener.answer("pk_live_1");
    listener.production = false;
    Tokenised back;
    platform.getPaymentTokenFrom(kCard, back.success(), back.failed());
    ASSERT_TRUE(production.token && back.token);
    EXPECT_EQ(listener.askedBy.size(), 2);
    EXPECT_EQ(stripeGateway->installedKeys, (QStringList{"pk_test_1", "pk_live_1", "pk_test_1"}));
    EXPECT_EQ(platform.productionToken(), "pk_live_1");
    EXPECT_EQ(platform.currentToken(), "pk_test_1");
}

// A refused key request stores no key, so the next tokenisation asks again; a gateway error raised
// after a valid key reaches the failure callback unchanged.
TEST_F(AdapterTest, StripeFailuresKeepNothing) {
    ORVStripePlatform platform(&listener);
    Tokenised refused;
    platform.getPaymentTokenFrom(kCard, refused.success(), refused.failed());
    listener.fail(std::nullopt);
    ASSERT_TRUE(refused.failure);
    EXPECT_FALSE(refused.failure->has_value());
    EXPECT_TRUE(platform.testToken().isEmpty());

    // The next tokenisation asks again; a declined card's error arrives unchanged.
    stripeGateway->error = kit::Error{"kit.stripe", 402, {}};
    Tokenised declined;
    platform.getPaymentTokenFrom(kCard, declined.success(), declined.failed());
    listener.answer("pk_test_2");
    ASSERT_TRUE(declined.failure);
    EXPECT_EQ(*declined.failure, stripeGateway->error);
    EXPECT_EQ(listener.askedBy.size(), 2);

    // deviceData starts non-empty, so the final check proves that Stripe called back with nullopt
    // rather than never calling at all.
    std::optional<QString> deviceData = QStringLiteral("unset");
    platform.getAntiFraudInfoOnSuccess([&](const std::optional<QString>& data) { deviceData = data; },
                                       nullptr);
    EXPECT_FALSE(deviceData.has_value());
}
