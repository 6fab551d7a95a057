/*
 * Tests the burger-menu and elastic-header base screens. A left bar button set before the view
 * loads must show the burger icon and keep its own action, and a screen without one must not gain
 * one. Both header screens must place a white, screen-wide header that lets touches through above
 * every subview. That header's height follows how far a scroll view, for which the screen is
 * delegate, is pulled past its top.
 */
#include "BaseScreenTesting.h"
#include "support/TestSupport.h"

#include "artwork/icons/ORVMenuBurger.h"
#include "core/ORVAppUtil.h"
#include "ui/base/ORVBackgroundViewControllerWithElasticHeader.h"
#include "ui/base/ORVViewControllerWithBurgerMenu.h"
#include "ui/base/ORVViewControllerWithBurgerMenuAndElasticHeader.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/scroll/ScrollView.h"

#include <gtest/gtest.h>

using namespace basescreentest;

TEST(BurgerMenu, TheMenuIconGoesOnlyOnALeftButtonTheRootContainerPutThere) {
    // Installed first so the screens draw the burger with this brand, whose action colour the
    // expected image uses.
    installBrand();
    const QImage burger = ORVMenuBurger::imageWithColor(barActionColor());
    struct Case {
        const char* name;
        bool hasLeftItem;
        std::function<std::shared_ptr<ORVBaseViewController>()> make;
    };
    const Case cases[] = {
        {"menu screen with a left button", true,
         [] { return ORVViewControllerWithBurgerMenu::viewController(); }},
        {"menu screen without one", false, [] { return ORVViewControllerWithBurgerMenu::viewController(); }},
        {"menu and header screen with a left button", true,
         [] { return ORVViewControllerWithBurgerMenuAndElasticHeader::viewController(); }},
        {"menu and header screen without one", false,
         [] { return ORVViewControllerWithBurgerMenuAndElasticHeader::viewController(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto screen = c.make();
        bool toggled = false;
        if (c.hasLeftItem) {
            // Sets the left button before the view loads, as a root container would, with an
            // action that sets toggled.
            screen->navigationItem().setLeftBarButtonItem(kit::makeShared<kit::BarButtonItem>(
                QString("Menu"), kit::BarButtonItem::Style::Plain, nullptr, [&] { toggled = true; }));
        }
        // The icon is checked only after loading, once the screen has dressed the left button.
        screen->loadViewIfNeeded();

        const std::shared_ptr<kit::BarButtonItem> item = screen->navigationItem().leftBarButtonItem();
        if (!c.hasLeftItem) {
            // Without a left button, the screen must not add one of its own.
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->image(), burger);
        item->trigger();
        EXPECT_TRUE(toggled) << "the root container's action stays";
    }
}

TEST(ElasticHeader, BothHeaderScreensLayAWhiteScreenWideHeaderOverTheirViewWithNoHeightYet) {
    installBrand();
    // A 414-point-wide profile makes the expected header width 414.
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named("414x736"));
    const std::shared_ptr<ORVBaseViewController> screens[] = {
        ORVBackgroundViewControllerWithElasticHeader::viewController(),
        ORVViewControllerWithBurgerMenuAndElasticHeader::viewController(),
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen->metaObject()->className());
        screen->loadViewIfNeeded();
        kit::View* header = nullptr;
        // Each class has its own elasticHeaderView, so the screen is cast to whichever of the two
        // it is.
        if (auto* withHeader = qobject_cast<ORVBackgroundViewControllerWithElasticHeader*>(screen.get())) {
            header = withHeader->elasticHeaderView();
        } else {
            header = qobject_cast<ORVViewControllerWithBurgerMenuAndElasticHeader*>(screen.get())
                         ->elasticHeaderView();
        }
        ASSERT_NE(header, nullptr);
        // Zero height, since nothing has been pulled yet.
        EXPECT_EQ(header->geometry(), QRect(0, 0, 414, 0));
        EXPECT_EQ(header->backgroundColor(), QColor(Qt::white));
        EXPECT_TRUE(header->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_EQ(header->parentWidget(), screen->view());
        // The last child is the topmost in Qt's stacking order.
        EXPECT_EQ(screen->view()->children().last(), header) << "above every subview";
    }
}

namespace {

/// A header screen of either branch with a scroll view it is the delegate of.
template <class HeaderScreen> struct PulledScreen {
    // The scroll view fills the screen's view with 2000 points of content. The screen is its
    // delegate through an aliasing shared_ptr that shares ownership with screen.
    PulledScreen() {
        screen = HeaderScreen::viewController();
        // Parented to the view, which owns and deletes it.
        scrollView = new kit::ScrollView(screen->view());
        scrollView->setGeometry(screen->view()->rect());
        scrollView->setContentSize(QSizeF(375, 2000));
        scrollView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(screen, screen.get()));
    }

    std::shared_ptr<HeaderScreen> screen;
    kit::ScrollView* scrollView = nullptr;
};

template <class HeaderScreen> void expectHeaderFollowsThePull() {
    SCOPED_TRACE(HeaderScreen::staticMetaObject.className());
    struct Case {
        qreal contentOffsetY;
        int height;
    };
    // Height is the pull past the top, rounded: -30 gives 30, -120.6 gives 121 and -0.4 gives 0.
    // Zero and positive offsets, scrolled down, give 0.
    const Case cases[] = {{-30, 30}, {-120.6, 121}, {-0.4, 0}, {0, 0}, {0.5, 0}, {250, 0}, {-8, 8}};
    // One screen serves every case, so the header must also grow and shrink from the previous
    // case's height.
    PulledScreen<HeaderScreen> pulled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentOffsetY);
        pulled.scrollView->setContentOffset(QPointF(0, c.contentOffsetY));
        EXPECT_EQ(pulled.screen->elasticHeaderView()->geometry(),
                  QRect(0, 0, static_cast<int>(ORVAppUtil::screenWidth()), c.height));
    }
}

} // namespace

TEST(ElasticHeader, TheHeaderIsAsTallAsTheContentIsPulledPastItsTop) {
    installBrand();
    // Both header screens are checked against the same cases.
    expectHeaderFollowsThePull<ORVBackgroundViewControllerWithElasticHeader>();
    expectHeaderFollowsThePull<ORVViewControllerWithBurgerMenuAndElasticHeader>();
}
