/*
 * Tests when and where the app delegate presents the swipe guide after launch: the delay before
 * the first-launch guide appears, a card-page check during that delay being folded into the
 * pending guide, and a guide requested while the root presents another screen. The fixture adds a
 * local booking service to GuideTest and points the shared API client at it. launch installs a
 * fresh AppDelegate on the shared application and starts it. Tests then step the clock with
 * testsupport::advance and inspect the delegate's guide pointer and the root's presented screen.
 */
#include "GuideTesting.h"

#include "AppDelegate.h"
#include "core/OrvantaAPIClient.h"
#include "shell/ORVRootViewController.h"
#include "sim/BookingService.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"

using guidetest::GuideTest;

namespace {

class GuideLaunchTest : public GuideTest {
protected:
    // The base setup runs first so the device profile, brand and base configuration exist before
    // anything talks to the service. The test stops here if listen() returns zero.
    void SetUp() override {
        GuideTest::SetUp();
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    }

    // The delegate is installed before launch so the launch reaches it. The returned pointer keeps
    // it alive for the test.
    std::shared_ptr<AppDelegate> launch() {
        auto app = std::make_shared<AppDelegate>();
        kit::Application::sharedApplication().setDelegate(app);
        EXPECT_TRUE(kit::Application::sharedApplication().launch({}));
        return app;
    }

    sim::BookingService service;
};

} // namespace

TEST_F(GuideLaunchTest, TheFirstLaunchPresentsTheFullGuideATenthOfASecondLater) {
    configure({{"CreditCardPaymentsEnabled", false}});
    const auto app = launch();
    // At 0.05 s the test is halfway to the 0.1 s delay, so neither the guide nor any other
    // presented screen exists yet.
    testsupport::advance(0.05);
    EXPECT_EQ(app->swipeGuideViewController(), nullptr);
    EXPECT_EQ(app->rootViewController()->presentedViewController(), nullptr);
    // At 0.15 s in total the delay has passed, so the guide is up and the delegate holds it.
    testsupport::advance(0.1);
    const auto guide = app->swipeGuideViewController();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(app->rootViewController()->presentedViewController(), guide);
    EXPECT_EQ(guide->delegate().get(), app.get());
    // With card payments off, the first-run pages are location, push and the last page.
    EXPECT_EQ(guide->swipeObjectArray().size(), 3);
    testsupport::advance(1);
    // After endGuide, one second lets the slide finish; the delegate's pointer is then cleared,
    // which shows the dismissal was reported.
    guide->endGuide();
    testsupport::advance(1);
    EXPECT_EQ(app->swipeGuideViewController(), nullptr);
}

TEST_F(GuideLaunchTest, ACardPageCheckBeforeTheGuideOpensEndsWithTheCardPageInIt) {
    configure({{"CreditCardPaymentsEnabled", false}});
    const auto app = launch();
    testsupport::advance(0.05);
    // The downloaded configuration switches card payments on while the guide is on its way.
    configure({{"CreditCardPaymentsEnabled", true}});
    // The check runs while the guide is still pending, 0.05 s before it appears.
    app->checkIfNewSwipeGuideNeedsToBePresented();
    testsupport::advance(1);
    const auto guide = app->swipeGuideViewController();
    ASSERT_NE(guide, nullptr);
    // The card page is placed first, giving card, location, push and last: four pages.
    EXPECT_EQ(guide->swipeObjectArray().first().actionKey(), ORVSwipeObject::RegisterCardObject);
    EXPECT_EQ(guide->swipeObjectArray().size(), 4);
    EXPECT_EQ(app->rootViewController()->presentedViewController(), guide) << "one guide";
}

TEST_F(GuideLaunchTest, ACardPageCheckWhileTheCardOnlyGuideIsOnItsWayAddsNothing) {
    // A false first-launch flag makes this a later launch. With cards on and the payment flag
    // unset, the launch asks for the card-only guide.
    kit::UserDefaults::standardUserDefaults().setBool(false, ORVAppDelegate::IsFirstLaunchKey);
    configure({{"CreditCardPaymentsEnabled", true}});
    const auto app = launch();
    // The check runs before the pending guide shows. It adds nothing, so the guide keeps its two
    // pages, the card page and the last page.
    app->checkIfNewSwipeGuideNeedsToBePresented();
    testsupport::advance(1);
    const auto guide = app->swipeGuideViewController();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->swipeObjectArray().size(), 2);
    EXPECT_TRUE(guide->skipIntroGuide());
}

TEST_F(GuideLaunchTest, AGuideAskedForWhileTheRootPresentsAScreenComesUpOverIt) {
    kit::UserDefaults::standardUserDefaults().setBool(false, ORVAppDelegate::IsFirstLaunchKey);
    // With both flags set, the launch presents no guide, so the sign-in screen becomes the root's
    // only presented screen.
    kit::UserDefaults::standardUserDefaults().setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
    configure({{"CreditCardPaymentsEnabled", true}});
    const auto app = launch();
    testsupport::advance(1);
    app->rootViewController()->openSignInView();
    testsupport::advance(1);
    const auto signIn = app->rootViewController()->presentedViewController();
    ASSERT_NE(signIn, nullptr);

    // Removing the flag makes the card page due again, so the check asks for a card-only guide.
    kit::UserDefaults::standardUserDefaults().removeObjectForKey(ORVAppDelegate::HasSeenPaymentGuideKey);
    app->checkIfNewSwipeGuideNeedsToBePresented();
    testsupport::advance(1);
    const auto guide = app->swipeGuideViewController();
    ASSERT_NE(guide, nullptr);
    // The guide goes on top of the topmost screen, the sign-in screen, not on the busy root.
    EXPECT_EQ(signIn->presentedViewController(), guide);
    guide->endGuide();
    testsupport::advance(1);
    EXPECT_EQ(app->swipeGuideViewController(), nullptr) << "the guide reported its dismissal";
    // Ending the guide removes only the guide: the root still presents sign-in.
    EXPECT_EQ(app->rootViewController()->presentedViewController(), signIn);
}
