/*
 * Tests behaviour shared by the base screens. The factories make screens named after their own
 * class, and a pushed screen shows a plain, title-less back arrow. Loaded screens re-localize on
 * each language change, and the dismiss-all notification closes presented screens at once. The
 * drawn left buttons close their screen, and named screens record a web-analytics screen view each
 * time they appear. The fixture installs the brand and owns the window, and SettingsLikeScreen
 * counts its localizations and records who touched close.
 */
#include "BaseScreenTesting.h"
#include "support/TestSupport.h"

#include "artwork/icons/ORVNavigationItemBack.h"
#include "artwork/icons/ORVNavigationItemClose.h"
#include "artwork/icons/ORVNavigationItemDownArrow.h"
#include "ui/base/ORVBackgroundViewController.h"
#include "ui/base/ORVBackgroundViewControllerWithElasticHeader.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/base/ORVViewControllerWithBurgerMenu.h"
#include "ui/base/ORVViewControllerWithBurgerMenuAndElasticHeader.h"

#include "core/ORVLocalization.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/layout/LoadedLayout.h"

#include <functional>
#include <gtest/gtest.h>

using namespace basescreentest;

namespace {

/// A screen of the library as later parts write them: it counts its re-localizations and its
/// close-button touches.
class SettingsLikeScreen : public ORVBaseViewController {
    Q_OBJECT
public:
    // Counts instead of localizing, so tests can see how many language changes reached this
    // screen.
    void localizeView() override { ++localizations; }
    // Records the sender, then runs the base close behaviour so the screen is still dismissed.
    void closeButtonTouched(QObject* sender) override {
        touchedBy = sender;
        ORVBaseViewController::closeButtonTouched(sender);
    }

    int localizations = 0;
    QObject* touchedBy = nullptr;
};

class BaseScreenTest : public testing::Test {
protected:
    BaseScreenTest() { installBrand(); }

    void show(const std::shared_ptr<kit::ViewController>& root) {
        window.setRootViewController(root);
        window.makeKeyAndVisible();
    }

    // Posts the notification base screens listen to for closing what they present.
    void postDismissAll() {
        kit::NotificationCenter::defaultCenter().postNotification(
            ORVBaseViewController::DismissAllViewControllersNotification);
    }

    kit::Window window;
};

} // namespace

TEST_F(BaseScreenTest, EachBaseClassMakesItsOwnKindOfScreenFromTheLayoutNamedAfterIt) {
    struct Case {
        const char* className;
        std::function<std::shared_ptr<ORVBaseViewController>()> make;
    };
    const Case cases[] = {
        {"ORVBaseViewController", [] { return ORVBaseViewController::viewController(); }},
        {"ORVBackgroundViewController", [] { return ORVBackgroundViewController::viewController(); }},
        {"ORVBackgroundViewControllerWithElasticHeader",
         [] { return ORVBackgroundViewControllerWithElasticHeader::viewController(); }},
        {"ORVViewControllerWithBurgerMenu", [] { return ORVViewControllerWithBurgerMenu::viewController(); }},
        {"ORVViewControllerWithBurgerMenuAndElasticHeader",
         [] { return ORVViewControllerWithBurgerMenuAndElasticHeader::viewController(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const auto screen = c.make();
        EXPECT_STREQ(screen->metaObject()->className(), c.className);
        // The layout name is exactly the class name, and the loaded view carries it as its
        // objectName.
        EXPECT_EQ(screen->layoutName(), QString::fromLatin1(c.className));
        screen->loadViewIfNeeded();
        ASSERT_NE(screen->layout(), nullptr) << "built from its layout resource";
        EXPECT_EQ(screen->view()->objectName(), QString::fromLatin1(c.className));
    }
}

TEST_F(BaseScreenTest, TheFactoryOfALaterScreenMakesThatScreenNamedAfterItsOwnClass) {
    const std::shared_ptr<SettingsLikeScreen> screen =
        ORVBaseViewController::viewController<SettingsLikeScreen>();
    // The template factory names the screen after the derived class, not after
    // ORVBaseViewController.
    EXPECT_EQ(screen->layoutName(), "SettingsLikeScreen");
}

TEST_F(BaseScreenTest, AScreenPushedOnTopShowsTheBackArrowWithoutATitle) {
    auto bottom = ORVBaseViewController::viewController();
    bottom->setTitle("Bottom");
    auto navigation = kit::makeShared<kit::NavigationController>(bottom);
    show(navigation);
    // Pushed without animation so the back button exists at once.
    navigation->pushViewController(ORVBaseViewController::viewController(), false);

    kit::BarButtonView* back = navigation->navigationBar().backButton();
    ASSERT_NE(back, nullptr);
    // Empty text: the arrow is shown without the bottom screen's title.
    EXPECT_EQ(back->text(), "");
    // The back item belongs to the screen beneath, the one it returns to. It must be Plain and
    // carry no action of its own.
    ASSERT_NE(bottom->navigationItem().backBarButtonItem(), nullptr);
    EXPECT_EQ(bottom->navigationItem().backBarButtonItem()->style(), kit::BarButtonItem::Style::Plain);
    EXPECT_FALSE(bottom->navigationItem().backBarButtonItem()->hasAction());
}

TEST_F(BaseScreenTest, EveryLoadedScreenThatIsAliveReLocalizesOnEachLanguageChange) {
    auto shown = ORVBaseViewController::viewController<SettingsLikeScreen>();
    // Three screens are made: one shown, one loaded but off screen, and one never loaded.
    auto loadedOffScreen = ORVBaseViewController::viewController<SettingsLikeScreen>();
    auto neverLoaded = ORVBaseViewController::viewController<SettingsLikeScreen>();
    show(shown);
    loadedOffScreen->loadViewIfNeeded();

    // Two posts, so each observer must react once per notification, neither once in total nor
    // twice per post.
    for (int change = 0; change < 2; ++change) {
        kit::NotificationCenter::defaultCenter().postNotification(
            ORVLocalization::LanguageChangeNotification);
    }
    EXPECT_EQ(shown->localizations, 2);
    EXPECT_EQ(loadedOffScreen->localizations, 2);
    EXPECT_EQ(neverLoaded->localizations, 0) << "a screen whose view never loaded observes nothing";
}

TEST_F(BaseScreenTest, DismissAllClosesEveryPresentedScreenAtOnceAndAgainChangesNothing) {
    auto root = ORVBaseViewController::viewController();
    auto dialog = ORVBaseViewController::viewController();
    auto overDialog = ORVBaseViewController::viewController();
    show(root);
    // Builds a chain of two presentations: root presents dialog, dialog presents overDialog.
    root->presentViewController(dialog, false);
    dialog->presentViewController(overDialog, false);
    ASSERT_EQ(dialog->presentedViewController(), overDialog);

    // A single post must close the whole chain synchronously, before any time is advanced.
    postDismissAll();
    EXPECT_EQ(root->presentedViewController(), nullptr) << "without animation: no time has passed";
    EXPECT_EQ(dialog->presentingViewController(), nullptr);
    // Processes events so removed presentation widgets are gone before the window's presentation
    // layer is checked.
    testsupport::processEvents();
    EXPECT_TRUE(window.widgetsInLayer(kit::Window::Layer::Presentations).empty());
    EXPECT_TRUE(root->view()->isVisible());

    // A second post with nothing presented must leave the root appeared and presenting nothing.
    postDismissAll();
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(root->appearanceState(), kit::ViewController::AppearanceState::Appeared);
}

TEST_F(BaseScreenTest, APresentedBaseScreenOverAPlainScreenClosesItselfOnDismissAll) {
    auto plainRoot = kit::makeShared<kit::ViewController>();
    auto presented = ORVBaseViewController::viewController();
    show(plainRoot);
    // Presented with animation and completed by advancing 1 s, so the screen has fully appeared
    // before dismiss-all.
    plainRoot->presentViewController(presented, true);
    testsupport::advance(1);

    // The plain root does not react, so the presented base screen must close itself.
    postDismissAll();
    EXPECT_EQ(plainRoot->presentedViewController(), nullptr);
    EXPECT_EQ(presented->appearanceState(), kit::ViewController::AppearanceState::Disappeared);
}

TEST_F(BaseScreenTest, TheLeftButtonsShowTheirDrawnIconsInTheBarActionColourAndCloseTheScreen) {
    const QColor action = barActionColor();
    struct Case {
        const char* name;
        // Pointer to the member that sets up the left button; it is called on each fresh screen
        // below.
        void (ORVBaseViewController::*set)();
        QImage expected;
    };
    const Case cases[] = {
        {"back", &ORVBaseViewController::setLeftNavigationItemToBack,
         ORVNavigationItemBack::imageWithColor(action)},
        {"close", &ORVBaseViewController::setLeftNavigationItemToDismiss,
         ORVNavigationItemClose::imageWithColor(action)},
        {"down arrow", &ORVBaseViewController::setLeftNavigationItemToDownArrow,
         ORVNavigationItemDownArrow::imageWithColor(action)},
    };
    auto root = ORVBaseViewController::viewController();
    show(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = ORVBaseViewController::viewController<SettingsLikeScreen>();
        // Each screen is presented first so that its close has something to dismiss.
        root->presentViewController(screen, false);
        (screen.get()->*c.set)();

        const std::shared_ptr<kit::BarButtonItem> item = screen->navigationItem().leftBarButtonItem();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->image(), c.expected);
        EXPECT_EQ(item->style(), kit::BarButtonItem::Style::Bordered);

        // Triggering must reach closeButtonTouched with the item itself as sender.
        item->trigger();
        EXPECT_EQ(screen->touchedBy, item.get());
        // The dismissal is animated, so a second of virtual time must pass before the root
        // presents nothing.
        testsupport::advance(1);
        EXPECT_EQ(root->presentedViewController(), nullptr) << "dismissed, animated";
    }
}

TEST_F(BaseScreenTest, EachTimeANamedScreenComesOnScreenWebAnalyticsRecordsAViewUnderItsName) {
    // Creates a tracker so that screen views are recorded as hits.
    kit::WebAnalytics::sharedInstance().trackerWithTrackingId("UA-00000000-1");
    auto named = ORVBaseViewController::viewController();
    named->setScreenName("Boka taxi");
    auto unnamed = ORVBaseViewController::viewController();
    auto navigation = kit::makeShared<kit::NavigationController>(named);
    show(navigation);
    navigation->pushViewController(unnamed, false);
    // The named screen appears, is covered by the pushed one and appears again after the pop: two
    // views.
    navigation->popViewControllerAnimated(false);

    QStringList views;
    for (const kit::AnalyticsHit& hit : kit::WebAnalytics::sharedInstance().hits()) {
        // Only screen-view hits count; hits of other types are skipped.
        if (hit.value(kit::AnalyticsFields::HitType) == kit::AnalyticsFields::ScreenViewHit) {
            views << hit.value(kit::AnalyticsFields::ScreenName);
        }
    }
    EXPECT_EQ(views, QStringList({"Boka taxi", "Boka taxi"})) << "none for the screen without a name";
}

#include "ORVBaseViewController_test.moc"
