#include "support/TestSupport.h"

#include "../ui/base/BaseScreenTesting.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVDiscountInformation.h"
#include "core/ORVLocalization.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "payments/ORVLoyaltyCardViewController.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/ORVStyledControls.h"

#include "kit/ui/Application.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/layout/LayoutErrors.h"

#include <gtest/gtest.h>

namespace {

QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

class LoyaltyCardTest : public testing::Test {
protected:
    LoyaltyCardTest() {
        ORVArchiveClasses::registerArchiveClasses();
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
        kit::LayoutErrors::setHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
        kit::Application::sharedApplication().setDelegate(appDelegate);
    }
    ~LoyaltyCardTest() override { kit::Application::sharedApplication().setDelegate(nullptr); }

    /// The screen as the side menu shows it: in its navigation controller, presented.
    std::shared_ptr<ORVLoyaltyCardViewController> present() {
        navigation = ORVLoyaltyCardViewController::viewControllerWrappedInNavigationController();
        root = kit::makeShared<kit::ViewController>();
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        root->presentViewController(navigation, false);
        testsupport::advance(1);
        return std::dynamic_pointer_cast<ORVLoyaltyCardViewController>(navigation->viewControllers().front());
    }

    static void signIn() {
        ORVUser user;
        user.setUsername(QStringLiteral("anna@brisvane.se"));
        user.setFirstName(QStringLiteral("Anna"));
        user.setIsAnonymous(false);
        ORVUserManager::sharedManager().persistUser(user);
    }

    static void storeCard(const std::shared_ptr<ORVDiscountInformation>& card) {
        ORVUserManager::sharedManager().currentUser()->setDiscountInformation(card);
    }

    std::shared_ptr<ORVAppDelegate> appDelegate = std::make_shared<ORVAppDelegate>();
    kit::Window window;
    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<ORVNavigationViewController> navigation;
};

} // namespace

TEST_F(LoyaltyCardTest, TheScreenIsTheRootOfANavigationControllerLedByTheApplicationDelegate) {
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(navigation->delegate().get(),
              static_cast<kit::NavigationControllerDelegate*>(appDelegate.get()));
    EXPECT_EQ(screen->title(), text("menu_contract"));
    EXPECT_EQ(screen->screenName(), "Tessercard");

    const auto close = screen->navigationItem().leftBarButtonItem();
    ASSERT_NE(close, nullptr);
    close->trigger();
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(LoyaltyCardTest, OtherBrandsCallTheScreenTheirOffers) {
    basescreentest::setBrandIdentifier(QStringLiteral("dunstave"));
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), text("menu_campaign"));
}

TEST_F(LoyaltyCardTest, AStoredDiscountCardShowsItsNameAndDescription) {
    signIn();
    auto card = std::make_shared<ORVDiscountInformation>();
    card->setIdentifier(QStringLiteral("avtal10"));
    card->setName(QStringLiteral("Avtal 10 %"));
    card->setDescription(QStringLiteral("Tio procent rabatt\\npå alla resor"));
    storeCard(card);

    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->activeDiscountView()->isVisible());
    EXPECT_FALSE(screen->noDiscountView()->isVisible());
    EXPECT_EQ(screen->discountHeaderLabel()->text(), text("your_discount_code"));
    EXPECT_EQ(screen->discountLevelLabel()->text(), "Avtal 10 %");
    EXPECT_EQ(screen->discountBodyLabel()->text(), "Tio procent rabatt\npå alla resor")
        << "the service's written line break becomes a real one";
}

TEST_F(LoyaltyCardTest, WithoutACardItExplainsBusinessDiscounts) {
    const struct {
        const char* name;
        bool signedIn;
    } cases[] = {{"no passenger", false}, {"a passenger without a card", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.signedIn) {
            signIn();
        }
        const auto screen = present();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->noDiscountView()->isVisible());
        EXPECT_FALSE(screen->activeDiscountView()->isVisible());
        EXPECT_EQ(screen->headerLabel()->text(), text("bv_card_header"));
        EXPECT_EQ(screen->bodyLabel()->text(), text("bv_card_body"));
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(LoyaltyCardTest, ACardStoredWhileHiddenShowsWhenTheScreenComesBack) {
    signIn();
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->noDiscountView()->isVisible());
    root->dismissViewController(false);
    testsupport::advance(1);

    auto card = std::make_shared<ORVDiscountInformation>();
    card->setName(QStringLiteral("Guld"));
    storeCard(card);
    root->presentViewController(navigation, false);
    testsupport::advance(1);
    EXPECT_TRUE(screen->activeDiscountView()->isVisible());
    EXPECT_EQ(screen->discountLevelLabel()->text(), "Guld");
}
