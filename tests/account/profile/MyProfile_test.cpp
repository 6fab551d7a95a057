// The profile menu: its four rows and the screens they push, and the button that signs out or,
// by the half touched, opens sign-in or registration.
#include "../../payments/editors/EditorTesting.h"

#include "account/ORVEditUserViewController.h"
#include "account/ORVMyProfileTableViewCell.h"
#include "account/ORVMyProfileViewController.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "core/ORVSignOutController.h"
#include "ui/buttons/ORVGhostButton.h"

#include "kit/ui/NavigationController.h"

#include <QTest>

using namespace editortest;

namespace {

class MyProfileTest : public EditorTest {
protected:
    // Wraps the menu in a navigation controller so that a touched row has a stack to push onto,
    // makes that stack the window's root, and lets one second of virtual time pass so that layout
    // and animations settle before anything is touched.
    void show() {
        screen = ORVMyProfileViewController::viewController();
        stack = kit::makeShared<kit::NavigationController>(screen);
        window.setRootViewController(stack);
        testsupport::advance(1);
    }

    // Clicks the sign-in/out button at a fraction of its width and at half its height. With the
    // 300-wide button used below, 0.25 lands at x 75, 0.5 at x 150 and 0.75 at x 225. The
    // visibility assertion stops a click on a hidden button from passing without effect.
    void touchButtonAt(double fraction) {
        ORVGhostButton* button = screen->signInOrSignOutButton();
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {},
                          QPoint(int(button->width() * fraction), button->height() / 2));
        testsupport::advance(1);
    }

    // The ghost button shows its titles in capitals.
    static QString signInAndUp() {
        // Built from the same localization keys as the button's own title, so the expectation
        // follows the translations.
        return (text("sign_in") + QStringLiteral(" / ") + text("sign_up")).toUpper();
    }
    static QString signOut() { return text("sign_out").toUpper(); }

    // Set by show() and null before it, so every test calls show() only after putting the
    // passenger in the wanted state.
    std::shared_ptr<ORVMyProfileViewController> screen;
    std::shared_ptr<kit::NavigationController> stack;
};

TEST_F(MyProfileTest, TheHalfTouchedChoosesSignInOrRegistration) {
    registerAnonymous();
    show();
    EXPECT_EQ(screen->signInOrSignOutButton()->title(), signInAndUp());
    // An even width, so that a touch can land exactly on the middle.
    screen->signInOrSignOutButton()->setFixedWidth(300);
    testsupport::advance(1);
    // The 0.5 case lands exactly on x 150, the middle, and is expected to open sign-in. So the
    // middle belongs to the left half, and only touches right of it start at registration.
    const struct {
        double fraction;
        bool register_;
    } cases[] = {{0.25, false}, {0.5, false}, {0.75, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        touchButtonAt(c.fraction);
        // The sign-in flow is presented modally inside a navigation controller, and its first
        // controller is the container whose starting page is checked.
        const auto navigation =
            std::dynamic_pointer_cast<kit::NavigationController>(screen->presentedViewController());
        ASSERT_NE(navigation, nullptr);
        const auto container = std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(
            navigation->viewControllers().front());
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->startAtRegister(), c.register_);
        // Dismissed without animation, so the next case touches the menu again with nothing
        // presented over it.
        screen->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(MyProfileTest, SigningOutShowsTheSignInTextsAtOnceAndCancellingKeepsSignOut) {
    signInEva();
    show();
    EXPECT_EQ(screen->signInOrSignOutButton()->title(), signOut());

    // A signed-in touch on the right half, where a signed-out touch would open registration,
    // raises the sign-out alert instead.
    touchButtonAt(0.75);
    auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), ORVSignOutController::SignOutAlertTag);
    // Cancelling keeps the passenger signed in, so the title must stay unchanged.
    QTest::mouseClick(alert->buttonAtIndex(alert->cancelButtonIndex()), Qt::LeftButton);
    testsupport::advance(1);
    EXPECT_EQ(screen->signInOrSignOutButton()->title(), signOut());
    EXPECT_EQ(screen->presentedViewController(), nullptr) << "a signed-in touch never opens sign-in";

    // The left half also asks first; confirming with the first other button is what signs out.
    touchButtonAt(0.25);
    alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    QTest::mouseClick(alert->buttonAtIndex(alert->firstOtherButtonIndex()), Qt::LeftButton);
    testsupport::advance(1);
    EXPECT_FALSE(manager().isLoggedIn());
    // The title switches while the same menu stays shown, without show() being called again.
    EXPECT_EQ(screen->signInOrSignOutButton()->title(), signInAndUp());
}

TEST_F(MyProfileTest, EachRowPushesItsScreen) {
    registerAnonymous();
    show();
    // The rows in order, each with its title's localization key and the class name of the screen
    // it pushes.
    const struct {
        int row;
        const char* title;
        const char* screenClass;
    } cases[] = {{0, "settings_personal_data", "ORVEditUserViewController"},
                 {1, "settings_favorites", "ORVFavoriteSettingsViewController"},
                 {2, "settings_payment", "ORVPaymentSettingsViewController"},
                 {3, "menu_settings", "ORVSettingsViewController"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto* cell = qobject_cast<ORVMyProfileTableViewCell*>(
            screen->tableView()->cellForRow(kit::IndexPath::forRow(c.row, 0)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->textLabel()->text(), text(c.title));
        // Each row is 72 high, so the click at x 20 and half height, 36, lands inside the row.
        EXPECT_EQ(cell->height(), 72);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(20, cell->height() / 2));
        testsupport::advance(1);
        // Exactly the menu plus one pushed screen. A double push, or a modal presentation instead
        // of a push, fails here.
        ASSERT_EQ(stack->viewControllers().size(), 2u);
        const auto pushed = stack->viewControllers().back();
        EXPECT_STREQ(pushed->metaObject()->className(), c.screenClass);
        // Only the personal-data row pushes the user editor. It must edit the current anonymous
        // passenger rather than a new user.
        if (const auto personal = std::dynamic_pointer_cast<ORVEditUserViewController>(pushed)) {
            EXPECT_EQ(personal->currentUser(), manager().currentUser()) << "the anonymous passenger too";
            EXPECT_TRUE(personal->currentUser()->isAnonymous());
        }
        // Popped without animation, so the next row starts again from the menu alone.
        stack->popViewControllerAnimated(false);
        testsupport::advance(1);
    }
}

} // namespace
