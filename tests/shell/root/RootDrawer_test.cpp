/*
 * Checks the root view controller and its side drawer. The fixture shows a fresh root in a window
 * after installing the brand and styled layout classes, and drawer() hands tests the root's drawer
 * by reference. Menu position is read as menuOffset: 0 is fully open and minus menuSize is fully
 * closed. Most checks pair that offset with the status bar, which is hidden while the menu is
 * open. Other tests drive the root's routes (menu items, order and address jumps, sign-in, loyalty
 * card and guide) and inspect the main navigation stack, the presented controller and any running
 * flip transition.
 */
#include "../../kit/gestures/Finger.h"
#include "support/TestSupport.h"

#include "../../ui/base/BaseScreenTesting.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "booking/ORVBookingViewController.h"
#include "core/ORVAddress.h"
#include "core/ORVLocalization.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "payments/ORVLoyaltyCardViewController.h"
#include "shell/ORVDrawerOverlayView.h"
#include "shell/ORVDrawerViewController.h"
#include "shell/ORVMenuGhostButton.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "shell/guide/ORVSwipeGuideViewController.h"
#include "ui/ORVStyledControls.h"

#include "kit/ui/Application.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/transitions/FlipTransition.h"

#include <gtest/gtest.h>

namespace {

class RootDrawerTest : public testing::Test {
protected:
    // Brand and layout classes are registered before the root is created. Pending events are then
    // processed so the window has shown the root before a test begins.
    RootDrawerTest() {
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
        root = kit::makeShared<ORVRootViewController>();
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        testsupport::processEvents();
    }

    ORVDrawerViewController& drawer() { return *root->drawer(); }

    kit::Window window;
    std::shared_ptr<ORVRootViewController> root;
};

} // namespace

// A fresh root holds only the booking screen, with the menu closed, no overlay shown and the pan
// gesture enabled.
TEST_F(RootDrawerTest, TheBookingScreenIsTheRootOfTheMainStackAndTheMenuStartsClosed) {
    ASSERT_EQ(root->rootNavigationController()->viewControllers().size(), 1u);
    EXPECT_EQ(root->rootNavigationController()->viewControllers().front(), root->bookViewController());
    EXPECT_EQ(drawer().menuOffset(), -drawer().menuSize());
    EXPECT_FALSE(drawer().overlay()->isVisible());
    EXPECT_TRUE(drawer().isInteractivePanEnabled());
}

TEST_F(RootDrawerTest, TheBurgerOpensAndTheSecondTouchClosesWithTheStatusBar) {
    root->toggleMenu();
    // Waiting the animation duration plus 0.05 lets the slide finish before positions are read.
    testsupport::advance(ORVDrawerViewController::kAnimationDuration + 0.05);
    EXPECT_EQ(drawer().menuOffset(), 0);
    EXPECT_TRUE(drawer().overlay()->isVisible());
    EXPECT_TRUE(kit::Application::sharedApplication().isStatusBarHidden());
    root->toggleMenu();
    testsupport::advance(ORVDrawerViewController::kAnimationDuration + 0.05);
    EXPECT_EQ(drawer().menuOffset(), -drawer().menuSize());
    EXPECT_FALSE(drawer().overlay()->isVisible());
    EXPECT_FALSE(kit::Application::sharedApplication().isStatusBarHidden());
}

// Expected widths are 300 for 375x667 and 414x736, and 270 for the two 320-wide profiles and for
// tablet. The saved profile is put back afterwards.
TEST_F(RootDrawerTest, MenuWidthFollowsTheDeviceProfile) {
    const kit::DeviceProfile saved = kit::DeviceProfile::current();
    const std::pair<const char*, double> cases[] = {
        {"375x667", 300}, {"414x736", 300}, {"320x568", 270}, {"320x480", 270}, {"tablet", 270}};
    for (const auto& [name, width] : cases) {
        SCOPED_TRACE(name);
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(name)));
        EXPECT_EQ(ORVRootViewController::menuSizeForCurrentDevice(), width);
    }
    kit::DeviceProfile::setCurrent(saved);
}

// On release, a final horizontal step of 4 or more decides the direction by itself. Smaller steps
// leave the choice to how far the menu is out.
TEST_F(RootDrawerTest, APanReleaseFollowsItsLastStepThenTheMenusPosition) {
    struct Case {
        const char* name;
        bool startOpen;
        std::vector<int> steps;
        bool endsOpen;
    };
    // Traces for each case: 12 then 4 ends on +4 and opens; -12 then -4 ends on -4 and closes. 12
    // then 3 ends on +3, and with the menu only 15 out it closes. 12, 200, 2 moves 214, past half
    // of either width (150 or 135), so the slow release opens.
    const Case cases[] = {
        {"a last step of +4 opens a barely pulled menu", false, {12, 4}, true},
        {"a last step of -4 closes an almost open menu", true, {-12, -4}, false},
        {"a last step of +3 decides nothing: barely out closes", false, {12, 3}, false},
        {"a slow release past half the width opens", false, {12, 200, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its start position without animation, so the previous case cannot leak
        // into it.
        if (c.startOpen) {
            drawer().openMenuWithAnimation(false);
        } else {
            drawer().closeMenuWithAnimation(false);
        }
        testsupport::Finger finger;
        // The press starts inside an open menu at x 250, below the narrower width of 270, or near
        // the left edge at x 20 when closed.
        finger.press(drawer().view(), QPoint(c.startOpen ? 250 : 20, 300));
        for (int step : c.steps) {
            finger.moveBy(step, 0);
        }
        finger.release();
        testsupport::advance(ORVDrawerViewController::kAnimationDuration + 0.05);
        EXPECT_EQ(drawer().menuOffset(), c.endsOpen ? 0 : -drawer().menuSize());
        // The status bar must be hidden exactly when the menu ends open.
        EXPECT_EQ(kit::Application::sharedApplication().isStatusBarHidden(), c.endsOpen);
    }
}

TEST_F(RootDrawerTest, TappingTheDimmedContentClosesTheMenu) {
    drawer().openMenuWithAnimation(false);
    // The tap lands 20 points inside the overlay's right edge, away from the open menu.
    testsupport::Finger().tap(drawer().overlay(), QPoint(drawer().overlay()->width() - 20, 300));
    testsupport::advance(ORVDrawerViewController::kAnimationDuration + 0.05);
    EXPECT_EQ(drawer().menuOffset(), -drawer().menuSize());
    EXPECT_FALSE(kit::Application::sharedApplication().isStatusBarHidden());
}

// With a second screen pushed the pan is off, so a 200-point drag from the left edge leaves the
// menu closed. Popping back to the booking screen turns the pan on again.
TEST_F(RootDrawerTest, ThePanWorksOnlyWhileTheBookingScreenIsAlone) {
    root->rootNavigationController()->pushViewController(kit::makeShared<kit::ViewController>(), false);
    testsupport::processEvents();
    EXPECT_FALSE(drawer().isInteractivePanEnabled());
    testsupport::Finger().drag(drawer().view(), QPoint(20, 300), 200, 0);
    testsupport::advance(ORVDrawerViewController::kAnimationDuration + 0.05);
    EXPECT_EQ(drawer().menuOffset(), -drawer().menuSize());
    root->rootNavigationController()->popViewControllerAnimated(false);
    testsupport::processEvents();
    EXPECT_TRUE(drawer().isInteractivePanEnabled());
}

// The order route pops the extra screen and hands order 42 to the booking screen. It must leave
// the open menu at offset 0.
TEST_F(RootDrawerTest, TheOrderRouteReturnsToTheBookingScreenAndLeavesTheMenuAlone) {
    root->rootNavigationController()->pushViewController(kit::makeShared<kit::ViewController>(), false);
    drawer().openMenuWithAnimation(false);
    root->goToBookingViewAndPresentOrderWithOrderId(QVariant(42));
    EXPECT_EQ(root->rootNavigationController()->viewControllers().size(), 1u);
    EXPECT_EQ(root->bookViewController()->presentedOrderNumber(), QVariant(42));
    EXPECT_EQ(drawer().menuOffset(), 0);
}

// Menu item 1 pushes history, which closes the menu and, since the stack is now deeper, disables
// the pan. Item 0 pops back, and choosing item 1 again must push the same history instance rather
// than a new one.
TEST_F(RootDrawerTest, ChoosingHistoryTwiceShowsTheSameScreenAgain) {
    const auto& stack = root->rootNavigationController()->viewControllers();
    drawer().openMenuWithAnimation(false);
    root->menuViewControllerDidPressMenuItem(*root->menuViewController(), 1);
    testsupport::advance(1);
    ASSERT_EQ(stack.size(), 2u);
    const auto history = stack.back();
    EXPECT_EQ(drawer().menuOffset(), -drawer().menuSize());
    EXPECT_FALSE(drawer().isInteractivePanEnabled());
    root->menuViewControllerDidPressMenuItem(*root->menuViewController(), 0);
    testsupport::advance(1);
    EXPECT_EQ(stack.size(), 1u);
    root->menuViewControllerDidPressMenuItem(*root->menuViewController(), 1);
    testsupport::advance(1);
    EXPECT_EQ(stack.back(), history);
}

// Each pass pushes an extra screen first, so the prefill must pop to the booking screen and hand
// it the very same address objects.
TEST_F(RootDrawerTest, PickedAddressesGoToTheBookingScreenWithOrWithoutTheFlip) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        root->rootNavigationController()->pushViewController(kit::makeShared<kit::ViewController>(), false);
        testsupport::processEvents();
        const auto from = std::make_shared<ORVAddress>();
        const auto to = std::make_shared<ORVAddress>();
        const auto via = std::make_shared<ORVAddress>();
        root->goToBookingViewControllerAndPrefillFromAddress(from, to, via, animated);
        EXPECT_EQ(root->rootNavigationController()->viewControllers().size(), 1u);
        const auto booking = root->bookViewController();
        EXPECT_EQ(booking->fromAddress(), from);
        EXPECT_EQ(booking->toAddress(), to);
        EXPECT_EQ(booking->viaAddress(), via);

        const QWidget* stackView = root->rootNavigationController()->view();
        // Halfway through kFlipDuration, an animated prefill must have a flip from the right
        // running with progress between 0.2 and 0.8; without animation nothing runs. A further
        // full duration must leave no transition, so the next pass starts clean.
        testsupport::advance(ORVRootViewController::kFlipDuration / 2);
        const auto* flip =
            qobject_cast<kit::FlipTransition*>(kit::SnapshotTransition::runningTransition(stackView));
        if (animated) {
            ASSERT_NE(flip, nullptr) << "the stack turns over";
            EXPECT_EQ(flip->direction(), kit::FlipTransition::Direction::FromRight);
            EXPECT_GT(flip->progress(), 0.2);
            EXPECT_LT(flip->progress(), 0.8);
        } else {
            EXPECT_EQ(flip, nullptr);
        }
        testsupport::advance(ORVRootViewController::kFlipDuration);
        EXPECT_EQ(kit::SnapshotTransition::runningTransition(stackView), nullptr);
    }
}

// The stack is presented with two screens under sv, dismissed, and presented again after switching
// to en. On that appearance it must drop back to its root and record en as its last known locale.
TEST_F(RootDrawerTest, ALanguageChangeSendsAStackBackToItsRootWhenItNextAppears) {
    ORVLocalization::sharedLocalization().setCurrentLocale(QStringLiteral("sv"));
    auto stack = kit::makeShared<ORVNavigationViewController>(kit::makeShared<kit::ViewController>());
    stack->pushViewController(kit::makeShared<kit::ViewController>(), false);
    root->presentViewController(stack, false);
    testsupport::advance(1);
    root->dismissViewController(false);
    testsupport::advance(1);
    ORVLocalization::sharedLocalization().setCurrentLocale(QStringLiteral("en"));
    root->presentViewController(stack, false);
    testsupport::advance(1);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(stack->lastKnownLocale(), "en");
}

// Each pass opens the menu and taps the sign-in-or-register button a quarter of its width in from
// the left (sign in) or from the right (register). The menu must close, and a full-screen
// navigation stack must present the screen with startAtRegister matching the half tapped. It is
// dismissed before the next pass.
TEST_F(RootDrawerTest, TheMenuButtonHalvesPresentSignInOrRegistrationFullScreen) {
    for (const bool register_ : {false, true}) {
        ORVMenuViewController& menu = *root->menuViewController();
        ASSERT_NE(menu.signInOrRegisterButton(), nullptr);
        root->toggleMenu();
        testsupport::advance(ORVDrawerViewController::kAnimationDuration + 0.05);
        QWidget* button = menu.signInOrRegisterButton();
        testsupport::Finger().tap(
            button, QPoint(register_ ? button->width() * 3 / 4 : button->width() / 4, button->height() / 2));
        testsupport::advance(1);
        EXPECT_EQ(drawer().menuOffset(), -drawer().menuSize()) << "the menu closed";
        const auto navigation =
            std::dynamic_pointer_cast<ORVNavigationViewController>(root->presentedViewController());
        ASSERT_NE(navigation, nullptr);
        EXPECT_EQ(navigation->modalPresentationStyle(),
                  kit::ViewController::ModalPresentationStyle::FullScreen);
        const auto screen = std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(
            navigation->viewControllers().front());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->startAtRegister(), register_);
        root->dismissViewController(false);
        testsupport::advance(1);
        EXPECT_EQ(root->presentedViewController(), nullptr);
    }
}

// The signed-out button shows first, and a user is then stored without any notification. The
// signed-in button and its first-and-last-name title can therefore appear only because opening the
// menu reads the user again.
TEST_F(RootDrawerTest, TheMenuReadsThePassengerAgainWheneverItComesOut) {
    ORVMenuViewController& menu = *root->menuViewController();
    ASSERT_TRUE(menu.signInOrRegisterButton()->isVisibleTo(menu.view()));
    ORVUser user;
    user.setUsername(QStringLiteral("anna@brisvane.se"));
    user.setFirstName(QStringLiteral("Anna"));
    user.setLastName(QStringLiteral("Berg"));
    user.setIsAnonymous(false);
    ORVUserManager::sharedManager().persistUser(user); // nothing posted
    root->toggleMenu();
    testsupport::advance(ORVDrawerViewController::kAnimationDuration + 0.05);
    EXPECT_FALSE(menu.signInOrRegisterButton()->isVisible());
    EXPECT_TRUE(menu.signedInAsUserButton()->isVisible());
    EXPECT_EQ(menu.signedInAsUserButton()->titleForState(kit::Control::Normal), "Anna Berg");
}

// The corporate customer view is a one-screen navigation stack holding the loyalty card screen,
// and its left bar button dismisses it.
TEST_F(RootDrawerTest, TheCorporateCustomerViewIsTheLoyaltyCardScreenClosedByItsCross) {
    root->openCorporateCustomerView();
    testsupport::advance(1);
    const auto navigation =
        std::dynamic_pointer_cast<ORVNavigationViewController>(root->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    const auto screen =
        std::dynamic_pointer_cast<ORVLoyaltyCardViewController>(navigation->viewControllers().front());
    ASSERT_NE(screen, nullptr);
    const auto close = screen->navigationItem().leftBarButtonItem();
    ASSERT_NE(close, nullptr);
    close->trigger();
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// Sub-menu entry 0 presents the loyalty card screen inside a navigation stack. Entry 1 presents
// the swipe guide directly, with no delegate and a non-empty swipe object list. Both entries must
// close the menu, and each is dismissed before the next pass.
TEST_F(RootDrawerTest, TheSmallEntriesOpenTheLoyaltyCardScreenAndTheGuideWithoutADelegate) {
    for (int item : {0, 1}) {
        SCOPED_TRACE(item);
        drawer().openMenuWithAnimation(false);
        root->menuViewControllerDidPressSubMenuItem(*root->menuViewController(), item);
        testsupport::advance(1);
        EXPECT_EQ(drawer().menuOffset(), -drawer().menuSize());
        const auto presented = root->presentedViewController();
        ASSERT_NE(presented, nullptr);
        if (item == 0) {
            const auto navigation = std::dynamic_pointer_cast<ORVNavigationViewController>(presented);
            ASSERT_NE(navigation, nullptr);
            EXPECT_NE(std::dynamic_pointer_cast<ORVLoyaltyCardViewController>(
                          navigation->viewControllers().front()),
                      nullptr);
        } else {
            const auto guide = std::dynamic_pointer_cast<ORVSwipeGuideViewController>(presented);
            ASSERT_NE(guide, nullptr);
            EXPECT_EQ(guide->delegate(), nullptr);
            EXPECT_FALSE(guide->swipeObjectArray().isEmpty()) << "built on its first appearance";
        }
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}
