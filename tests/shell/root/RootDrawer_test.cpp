#include "support/TestSupport.h"

#include "../../ui/base/BaseScreenTesting.h"
#include "booking/ORVBookingViewController.h"
#include "shell/ORVDrawerOverlayView.h"
#include "shell/ORVDrawerViewController.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "ui/ORVStyledControls.h"

#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <gtest/gtest.h>

namespace {

class RootDrawerTest : public testing::Test {
protected:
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

TEST_F(RootDrawerTest, TheBookingScreenIsTheRootOfTheMainStackAndTheMenuStartsClosed) {
    ASSERT_EQ(root->rootNavigationController()->viewControllers().size(), 1u);
    EXPECT_EQ(root->rootNavigationController()->viewControllers().front(), root->bookViewController());
    EXPECT_EQ(drawer().menuOffset(), -drawer().menuSize());
    EXPECT_FALSE(drawer().overlay()->isVisible());
    EXPECT_TRUE(drawer().isInteractivePanEnabled());
}

TEST_F(RootDrawerTest, TheBurgerOpensAndTheSecondTouchClosesWithTheStatusBar) {
    root->toggleMenu();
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
