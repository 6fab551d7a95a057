#include "support/TestSupport.h"

#include "../../ui/base/BaseScreenTesting.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVSignOutController.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "shell/ORVMenuViewController.h"
#include "ui/ORVStyledControls.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class RecordingMenuDelegate : public ORVMenuViewControllerDelegate {
public:
    QStringList pressed;
    void menuViewControllerDidPressMenuItem(ORVMenuViewController&, int item) override {
        pressed << QStringLiteral("menu %1").arg(item);
    }
    void menuViewControllerDidPressSubMenuItem(ORVMenuViewController&, int item) override {
        pressed << QStringLiteral("sub %1").arg(item);
    }
    void menuViewControllerDidPressSignIn(ORVMenuViewController&) override { pressed << "sign in"; }
    void menuViewControllerDidPressSignUp(ORVMenuViewController&) override { pressed << "sign up"; }
    void menuViewControllerDidPressUserInfo(ORVMenuViewController&) override { pressed << "user"; }
};

class SideMenuTest : public testing::Test {
protected:
    SideMenuTest() {
        ORVArchiveClasses::registerArchiveClasses();
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
        menu = kit::makeShared<ORVMenuViewController>(delegate);
        window.setRootViewController(menu);
        window.makeKeyAndVisible();
        testsupport::processEvents();
    }

    static void signIn(const QString& first, const QString& last) {
        ORVUser user;
        user.setUsername(QStringLiteral("anna@brisvane.se"));
        user.setFirstName(first);
        user.setLastName(last);
        user.setIsAnonymous(false);
        ORVUserManager::sharedManager().persistUser(user);
        kit::NotificationCenter::defaultCenter().postNotification(
            ORVSignOutController::UserSignedInOrOutNotification);
    }

    std::shared_ptr<RecordingMenuDelegate> delegate = std::make_shared<RecordingMenuDelegate>();
    kit::Window window;
    std::shared_ptr<ORVMenuViewController> menu;
};

} // namespace

TEST_F(SideMenuTest, AnAnonymousPassengerSeesOneButtonWhoseHalvesSignInAndSignUp) {
    EXPECT_TRUE(menu->signInOrRegisterButton()->isVisible());
    EXPECT_FALSE(menu->signedInAsUserButton()->isVisible());
    const QString title = menu->signInOrRegisterButton()->titleForState(kit::Control::Normal);
    EXPECT_EQ(title, title.toUpper());
    EXPECT_TRUE(title.contains(" / "));
    QWidget* button = menu->signInOrRegisterButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 4, button->height() / 2));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() * 3 / 4, button->height() / 2));
    EXPECT_EQ(delegate->pressed, (QStringList{"sign in", "sign up"}));
}

TEST_F(SideMenuTest, ASignedInPassengerSeesTheirNameAsWritten) {
    signIn(QStringLiteral("Anna"), QStringLiteral("Berg"));
    EXPECT_FALSE(menu->signInOrRegisterButton()->isVisible());
    ASSERT_TRUE(menu->signedInAsUserButton()->isVisible());
    EXPECT_EQ(menu->signedInAsUserButton()->titleForState(kit::Control::Normal), "Anna Berg");
    QTest::mouseClick(menu->signedInAsUserButton(), Qt::LeftButton);
    EXPECT_EQ(delegate->pressed, (QStringList{"user"}));
}

TEST_F(SideMenuTest, RowsReportTheirEntriesAndNoBadgeWithoutActiveOrders) {
    ASSERT_EQ(menu->rows().size(), 5u);
    for (const QPointer<QWidget>& row : menu->rows()) {
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, row->height() / 2));
    }
    EXPECT_EQ(delegate->pressed, (QStringList{"menu 0", "menu 1", "menu 2", "sub 0", "sub 1"}));
    ASSERT_NE(menu->badgeLabel(), nullptr);
    EXPECT_FALSE(menu->badgeLabel()->isVisible());
}
