// A signed-in passenger opens the loyalty card from the launched application's root and redeems
// discount codes against the stand-in.
#include "AppDelegate.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVDiscountInformation.h"
#include "core/ORVLocalization.h"
#include "core/user/UserFixture.h"
#include "payments/ORVLoyaltyCardViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "shell/guide/ORVSwipeGuideViewController.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include <QLineEdit>

using namespace usertest;

namespace {

QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

class LoyaltyJourney : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // A returning passenger who never saw the card page, at a time card payments are off.
        kit::UserDefaults::standardUserDefaults().setBool(false, ORVAppDelegate::IsFirstLaunchKey);
        configure(false);
        app = std::make_shared<AppDelegate>();
        kit::Application::sharedApplication().setDelegate(app);
        ASSERT_TRUE(kit::Application::sharedApplication().launch({}));
        ASSERT_TRUE(waitUntilIdle());
        testsupport::advance(1);
        ASSERT_EQ(app->swipeGuideViewController(), nullptr);
        configure(true);
        signInEva();
    }
    void TearDown() override { kit::Application::sharedApplication().setDelegate(nullptr); }

    static void configure(bool cardPayments) {
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{"Brand", "brisvane"}, {"CreditCardPaymentsEnabled", cardPayments}});
    }

    /// The loyalty card as the side menu opens it.
    std::shared_ptr<ORVLoyaltyCardViewController> openLoyaltyCard() {
        app->rootViewController()->openCorporateCustomerView();
        testsupport::advance(1);
        EXPECT_TRUE(waitUntilIdle());
        testsupport::advance(1);
        navigation = std::dynamic_pointer_cast<ORVNavigationViewController>(
            app->rootViewController()->presentedViewController());
        return navigation ? std::dynamic_pointer_cast<ORVLoyaltyCardViewController>(
                                navigation->viewControllers().front())
                          : nullptr;
    }

    /// Types `code` into the code alert of `screen`, sends it and waits for the answer.
    static void redeemByAlert(ORVLoyaltyCardViewController& screen, const QString& code) {
        screen.openCodeInput(nullptr);
        const auto alert = kit::AlertView::visibleAlert();
        ASSERT_NE(alert, nullptr);
        alert->textFieldAtIndex(0)->setText(code);
        QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
        EXPECT_TRUE(waitUntilIdle());
        testsupport::advance(1);
    }

    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<ORVNavigationViewController> navigation;
};

} // namespace

TEST_F(LoyaltyJourney, RefusedCodesAreExplainedAndAValidOneShowsTheCardAndTheCardPage) {
    const auto screen = openLoyaltyCard();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->noDiscountView()->isVisible());

    redeemByAlert(*screen, QStringLiteral("INGENKOD"));
    EXPECT_EQ(shownAlerts(), QStringList{text("incorrect_discount_code")});
    redeemByAlert(*screen, QStringLiteral("FORETAG"));
    EXPECT_EQ(shownAlerts(), QStringList{text("not_eligible_for_discount")});
    EXPECT_TRUE(screen->noDiscountView()->isVisible());
    EXPECT_EQ(app->swipeGuideViewController(), nullptr) << "no check after a refused code";

    redeemByAlert(*screen, QStringLiteral("VALLBY10"));
    EXPECT_TRUE(shownAlerts().isEmpty());
    // The guide may already cover the screen, so the card is checked within the screen's view.
    EXPECT_TRUE(screen->activeDiscountView()->isVisibleTo(screen->view()));
    EXPECT_FALSE(screen->noDiscountView()->isVisibleTo(screen->view()));
    EXPECT_EQ(screen->discountLevelLabel()->text(), "Vallby 10 %");
    const auto stored = manager().currentUser()->discountInformation();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->identifier(), "VB-10");

    // The card-page check: card payments are on and the page was never seen, so the guide with
    // that page comes up over the loyalty card.
    const auto guide = app->swipeGuideViewController();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(navigation->presentedViewController(), guide);
    ASSERT_FALSE(guide->swipeObjectArray().isEmpty());
    EXPECT_EQ(guide->swipeObjectArray().first().actionKey(), ORVSwipeObject::RegisterCardObject);
}
