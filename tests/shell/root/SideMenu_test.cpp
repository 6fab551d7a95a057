/*
 * Tests the side menu screen by building the menu controller around a delegate that records its
 * callbacks, showing it in a window, and then driving it through the user manager, stored orders,
 * notifications, brand switches and simulated taps. Each test then checks button titles and
 * colours, badge counts, row text and cell geometry. The fixture's constructor registers archive
 * and layout classes and installs the brand before any screen exists, and it turns layout errors
 * into test failures. show() must run before any cell or button helper, because those dereference
 * menu. signIn and postActiveBookingsChanged process events after posting, so the menu's reaction
 * is in place for the next assertion.
 */
#include "../../kit/controls/TouchScreen.h"
#include "support/TestSupport.h"

#include "../../ui/base/BaseScreenTesting.h"
#include "booking/DbOrder.h"
#include "booking/ORVOrderManager.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVLocalization.h"
#include "core/ORVSignOutController.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaLibrary.h"
#include "shell/ORVMenuCell.h"
#include "shell/ORVMenuDataSource.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVSubMenuCell.h"
#include "ui/ORVStyledControls.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/layout/LayoutErrors.h"

#include <gtest/gtest.h>

namespace {

// Appends one string per callback in call order, so a test compares a single list instead of
// separate flags. Item indices go into the text, so tapping the third main row records "menu 2".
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

/// This build's colours on a light background.
class LightBrand : public LibraryImplementation {
public:
    // Overrides only isLightApp, so the menu takes its light-brand branch while the other brand
    // values come from LibraryImplementation.
    bool isLightApp() const override { return true; }
};

// Dereferences the installed library delegate without a null check, so a brand must already be
// installed. Expected colours and fonts then follow whichever brand the fixture or the test put in
// place.
const OrvantaLibraryDelegate& brand() {
    return *OrvantaLibrary::delegate();
}

// Looks the key up in the current locale, so expectations hold whatever language is active.
QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

class SideMenuTest : public testing::Test {
protected:
    // Registration and brand installation happen here, before show() creates the menu, because the
    // menu's cells and styled controls rely on them while loading.
    SideMenuTest() {
        ORVArchiveClasses::registerArchiveClasses();
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
        // A layout problem reported by the layout engine becomes a non-fatal failure of the
        // running test rather than a message nobody reads.
        kit::LayoutErrors::setHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    }

    // Processing events after making the window visible lets the table lay out its cells before
    // any assertion reads them. A second call replaces menu, while the same recording delegate
    // keeps its list.
    void show() {
        menu = kit::makeShared<ORVMenuViewController>(delegate);
        window.setRootViewController(menu);
        window.makeKeyAndVisible();
        testsupport::processEvents();
    }

    // Persists a non-anonymous user under kUsername and announces the sign-in. Orders that the
    // badge should count must use this same owner.
    static void signIn(const QString& first, const QString& last) {
        ORVUser user;
        user.setUsername(kUsername);
        user.setFirstName(first);
        user.setLastName(last);
        user.setIsAnonymous(false);
        ORVUserManager::sharedManager().persistUser(user);
        kit::NotificationCenter::defaultCenter().postNotification(
            ORVSignOutController::UserSignedInOrOutNotification);
        testsupport::processEvents();
    }

    // Pickup is counted back from Clock::now, so pickupSecondsAgo = -3600 puts the pickup an hour
    // in the future. Each order is saved at once so the menu's next count sees it.
    static void storeOrder(const QString& owner, const QString& status, bool completed,
                           qint64 pickupSecondsAgo) {
        auto order = NSManagedObjectContext_OrvantaLibrary::sharedContext().insertNewObject<DbOrder>();
        order->setOwnerEmail(owner);
        order->setStatus(status);
        order->setIsCompleted(completed);
        order->setPickupTime(kit::Clock::now().addSecs(-pickupSecondsAgo));
        NSManagedObjectContext_OrvantaLibrary::sharedContext().save();
    }

    // The menu recounts only when this notification arrives, so orders stored before it stay
    // uncounted until it is posted.
    static void postActiveBookingsChanged() {
        kit::NotificationCenter::defaultCenter().postNotification(
            ORVMenuViewController::UserHasActiveBookingsChangedNotification);
        testsupport::processEvents();
    }

    // Returns null when the table has no cell at that path, for example a row past the end.
    kit::TableViewCell* cell(int row, int section) const {
        return menu->tableView()->cellForRow(kit::IndexPath::forRow(row, section));
    }
    // qobject_cast yields null when the section-0 cell is not an ORVMenuCell, so a wrong cell
    // class reads as missing.
    ORVMenuCell* menuCell(int row) const { return qobject_cast<ORVMenuCell*>(cell(row, 0)); }
    // A missing cell gives an empty string, so an absent row fails as a text mismatch instead of
    // crashing.
    QString rowText(int row, int section) const {
        if (section == 0) {
            return menuCell(row) ? menuCell(row)->textLabel()->text() : QString();
        }
        return cell(row, section) ? cell(row, section)->textLabel()->text() : QString();
    }

    /// A finger on `widget` at `point` of its own.
    void tap(QWidget* widget, QPoint point) { touchscreen::tap(window, widget->mapTo(&window, point)); }

    // Owner of every order meant to count toward the badge; signIn stores the user under the same
    // name.
    static inline const QString kUsername = QStringLiteral("anna@brisvane.se");

    // Created with the fixture, so the recorded list covers every tap in a test, across repeated
    // show() calls.
    std::shared_ptr<RecordingMenuDelegate> delegate = std::make_shared<RecordingMenuDelegate>();
    kit::Window window;
    std::shared_ptr<ORVMenuViewController> menu;
};

} // namespace

TEST_F(SideMenuTest, AnAnonymousPassengerSeesOneButtonWhoseHalvesSignInAndSignUp) {
    show();
    ASSERT_NE(menu->signInOrRegisterButton(), nullptr);
    EXPECT_TRUE(menu->signInOrRegisterButton()->isVisible());
    EXPECT_FALSE(menu->signedInAsUserButton()->isVisible());
    // The expected title is the two localized labels joined by " / " and uppercased. Taps at a
    // quarter and three quarters of the width then hit each half; on a 200-wide button those fall
    // at x = 50 and x = 150.
    EXPECT_EQ(menu->signInOrRegisterButton()->titleForState(kit::Control::Normal),
              QStringLiteral("%1 / %2").arg(text("sign_in"), text("sign_up")).toUpper());

    QWidget* button = menu->signInOrRegisterButton();
    tap(button, QPoint(button->width() / 4, button->height() / 2));
    tap(button, QPoint(button->width() * 3 / 4, button->height() / 2));
    EXPECT_EQ(delegate->pressed, (QStringList{"sign in", "sign up"}));
}

// The name appears exactly as typed, first then last with one space. Style values come from the
// installed brand, not from constants.
TEST_F(SideMenuTest, ASignedInPassengerSeesTheirNameAsTypedInTheBrandsMenuColours) {
    show();
    signIn(QStringLiteral("Anna"), QStringLiteral("Berg"));
    EXPECT_FALSE(menu->signInOrRegisterButton()->isVisible());
    ORVBlackTransparentButton* button = menu->signedInAsUserButton();
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->titleForState(kit::Control::Normal), "Anna Berg");
    EXPECT_EQ(button->buttonColor(), brand().menuLoggedInBackgroundColor());
    EXPECT_EQ(button->titleColor(kit::Control::Normal), brand().menuLoggedInTextColor());
    EXPECT_EQ(button->font().toString(), brand().standardFontWithSize(15).toString());
    EXPECT_EQ(button->titleEdgeInsets(), QMarginsF(16, 0, 16, 0));

    tap(button, button->rect().center());
    EXPECT_EQ(delegate->pressed, (QStringList{"user"}));
}

// Of the six stored orders only the first two count. The third is completed, the fourth has status
// "deleted", the fifth's pickup lies one second past kActiveAfterPickupSeconds, and the sixth has
// another owner. The second order's pickup is an hour ahead and still counts, so the badge reads
// "2".
TEST_F(SideMenuTest, TheHistoryRowCountsTheActiveStoredOrdersOfThePassenger) {
    show();
    signIn(QStringLiteral("Anna"), QStringLiteral("Berg"));
    ASSERT_NE(menuCell(1), nullptr);
    EXPECT_FALSE(menuCell(1)->badgeLabel()->isVisible()) << "no orders, no badge";

    storeOrder(kUsername, QStringLiteral("Ordered"), false, 60);
    storeOrder(kUsername, QStringLiteral("Driving"), false, -3600);
    storeOrder(kUsername, QStringLiteral("Finished"), true, 600);
    storeOrder(kUsername, QStringLiteral("deleted"), false, 60);
    storeOrder(kUsername, QStringLiteral("Ordered"), false, ORVOrderManager::kActiveAfterPickupSeconds + 1);
    storeOrder(QStringLiteral("someone@else.se"), QStringLiteral("Ordered"), false, 60);
    postActiveBookingsChanged();
    ASSERT_NE(menuCell(1), nullptr);
    EXPECT_TRUE(menuCell(1)->badgeLabel()->isVisible());
    EXPECT_EQ(menuCell(1)->badgeLabel()->text(), "2");
    // The separator's last pixel row is the cell's last row; in a 70-high cell both are 69.
    EXPECT_EQ(menuCell(1)->separator()->geometry().bottom(), menuCell(1)->height() - 1)
        << "the line stays along the bottom beside a badge";
    for (const int row : {0, 2}) {
        EXPECT_FALSE(menuCell(row)->badgeLabel()->isVisible()) << "row " << row;
    }

    // Only the bookings notification follows the user switch, so the badge recount alone must use
    // the new current user, who owns no orders.
    ORVUserManager::sharedManager().clearAuthenticatedUser();
    ORVUser other;
    other.setUsername(QStringLiteral("bo@brisvane.se"));
    other.setIsAnonymous(false);
    ORVUserManager::sharedManager().persistUser(other);
    postActiveBookingsChanged();
    EXPECT_FALSE(menuCell(1)->badgeLabel()->isVisible()) << "another passenger has no active orders";
}

// Only the first identifier maps to the menu_contract key; the other two share menu_campaign, and
// the second small row is the about entry in every case. show() runs once, and updateInterface
// re-reads the brand for each case.
TEST_F(SideMenuTest, TheFirstSmallEntryIsTheBusinessAccountOnlyForBrisvane) {
    const std::pair<const char*, const char*> cases[] = {
        {"brisvane", "menu_contract"}, {"dunstave", "menu_campaign"}, {"orvanta", "menu_campaign"}};
    show();
    for (const auto& [brandName, key] : cases) {
        SCOPED_TRACE(brandName);
        basescreentest::setBrandIdentifier(QString::fromLatin1(brandName));
        menu->updateInterface();
        EXPECT_EQ(rowText(0, 1), text(key));
        EXPECT_EQ(rowText(1, 1), text("about_button_title"));
    }
}

TEST_F(SideMenuTest, ALanguageChangeRedrawsTheButtonAndEveryRow) {
    // The locale is set before show() so the first drawing is Swedish. Switching later needs the
    // notification and an event pass before the English texts appear.
    ORVLocalization::sharedLocalization().setCurrentLocale(QStringLiteral("sv"));
    show();
    EXPECT_EQ(rowText(0, 0), "Boka taxi");
    ORVLocalization::sharedLocalization().setCurrentLocale(QStringLiteral("en"));
    kit::NotificationCenter::defaultCenter().postNotification(ORVLocalization::LanguageChangeNotification);
    testsupport::processEvents();

    EXPECT_EQ(menu->signInOrRegisterButton()->titleForState(kit::Control::Normal), "SIGN IN / SIGN UP");
    const QStringList expected{"Book a taxi", "My trips", "My profile"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(rowText(row, 0), expected.at(row));
    }
    EXPECT_EQ(rowText(0, 1), "Business account");
    EXPECT_EQ(rowText(1, 1), "About the app");
}

// The main rows are 70 high with icons, and only the last of them has no separator; the small rows
// are 40 high without icons. Only the first main row uses the regular font, the other two use the
// light one.
TEST_F(SideMenuTest, CellsFollowTheirRowsLookAndTheTableItsGeometry) {
    show();
    struct Row {
        int row;
        int section;
        QFont font;
        bool separator;
        bool icon;
        double height;
    };
    const Row rows[] = {
        {0, 0, brand().standardFontWithSize(17), true, true, 70},
        {1, 0, brand().standardLightFontWithSize(17), true, true, 70},
        {2, 0, brand().standardLightFontWithSize(17), false, true, 70},
        {0, 1, brand().standardFontWithSize(13), false, false, 40},
        {1, 1, brand().standardFontWithSize(13), false, false, 40},
    };
    kit::TableView& table = *menu->tableView();
    for (const Row& expected : rows) {
        SCOPED_TRACE(
            QStringLiteral("row %1 of section %2").arg(expected.row).arg(expected.section).toStdString());
        EXPECT_EQ(table.rectForRow(kit::IndexPath::forRow(expected.row, expected.section)).height(),
                  expected.height);
        // Sub-menu cells are checked only for reuse identifier, font and colour; continue skips
        // the main-cell checks that follow.
        if (expected.section == 1) {
            auto* small = qobject_cast<ORVSubMenuCell*>(cell(expected.row, 1));
            ASSERT_NE(small, nullptr);
            EXPECT_EQ(small->reuseIdentifier(), ORVMenuDataSource::SubMenuCellIdentifier);
            EXPECT_EQ(small->textLabel()->font().toString(), expected.font.toString());
            EXPECT_EQ(small->textLabel()->textColor(), brand().textColorDark());
            continue;
        }
        ORVMenuCell* main = menuCell(expected.row);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->reuseIdentifier(), ORVMenuDataSource::MenuCellIdentifier);
        EXPECT_EQ(main->textLabel()->font().toString(), expected.font.toString());
        EXPECT_EQ(main->textLabel()->textColor(), brand().textColorDark());
        EXPECT_EQ(main->separator()->isVisible(), expected.separator);
        EXPECT_EQ(main->separatorHeight()->constant(), 0.5);
        EXPECT_EQ(!main->imageView()->image().isNull(), expected.icon);
        EXPECT_TRUE(main->textLabel()->isVisible());
        EXPECT_FALSE(main->contentView()->isVisible()) << "the layout's label replaces the cell's own";
        EXPECT_EQ(main->badgeLabel()->font().toString(), brand().standardFontWithSize(13).toString());
        EXPECT_EQ(main->badgeLabel()->backgroundColor(), brand().badgeColor());
        // A radius of half the height rounds the badge's ends fully, e.g. radius 10 for a 20-high
        // label.
        EXPECT_EQ(main->badgeLabel()->cornerRadius(), main->badgeLabel()->height() / 2.0);
    }
    // Section 1's header is 16 high. Section 0's header is at most 1, so the first row starts at
    // the table's top.
    EXPECT_EQ(table.rectForHeaderInSection(1).height(), 16);
    EXPECT_LE(table.rectForHeaderInSection(0).height(), 1);
    EXPECT_EQ(table.rectForRow(kit::IndexPath::forRow(0, 0)).top(), 0) << "no visible first header";
    // A 1-high footer view is expected to be present below the last row.
    ASSERT_NE(table.tableFooterView(), nullptr);
    EXPECT_EQ(table.tableFooterView()->height(), 1);
    EXPECT_EQ(table.backgroundColor(), brand().headerColor());
}

// Taps go in this order, so the recorded list must follow it with section 0 as "menu" and section
// 1 as "sub".
TEST_F(SideMenuTest, RowTapsReportTheirMenuAndSubMenuItems) {
    show();
    const std::pair<int, int> rows[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};
    for (const auto& [row, section] : rows) {
        QWidget* target = cell(row, section);
        ASSERT_NE(target, nullptr);
        tap(target, QPoint(target->width() / 2, target->height() / 2));
    }
    EXPECT_EQ(delegate->pressed, (QStringList{"menu 0", "menu 1", "menu 2", "sub 0", "sub 1"}));
}

TEST_F(SideMenuTest, TheHeaderShowsTheLogoAtItsOwnSizeOverTheBrandsBackground) {
    show();
    const kit::Image logo = kit::Image::named(QStringLiteral("logo"));
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(menu->logoImageView()->image().bitmap(), logo.bitmap());
    // Both size constraints equal the image's own size, so the logo is laid out unscaled.
    EXPECT_EQ(menu->logoImageWidthConstraint()->constant(), logo.size().width());
    EXPECT_EQ(menu->logoImageHeightConstraint()->constant(), logo.size().height());
    EXPECT_EQ(menu->logoImageView()->size(), logo.size().toSize());
    EXPECT_FALSE(menu->headerView()->backgroundPattern().isNull()) << "a dark brand's menu picture";
}

TEST_F(SideMenuTest, ALightBrandColoursTheHeaderAndTheSignInButtonLikeItsTitleBar) {
    // The light brand is installed before show(), so the header and button take their styling when
    // the menu first loads.
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LightBrand>());
    show();
    EXPECT_EQ(menu->headerView()->backgroundColor(), brand().titleBarColor());
    EXPECT_TRUE(menu->headerView()->backgroundPattern().isNull());
    // The expected border is the title-bar text colour at half opacity.
    QColor border = brand().titleBarTextColor();
    border.setAlphaF(0.5);
    EXPECT_EQ(menu->signInOrRegisterButton()->borderColor(), border);
    EXPECT_EQ(menu->signInOrRegisterButton()->titleColor(kit::Control::Normal), brand().titleBarTextColor());
}
