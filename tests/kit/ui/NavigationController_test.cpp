/*
 * Tests kit::NavigationController inside a kit::Window. The fixture wraps a root RecordingScreen
 * in a controller, makes it the window's root and shows it. Every screen writes its appearance
 * calls to one shared log. Animated pushes and pops run on scheduled time that
 * testsupport::advance moves forward, so a test can look at the stack in the middle of a slide and
 * again after it. The tests cover slide geometry, the stack and who holds its screens, the
 * navigation bar's title and buttons, and where key focus goes after a bar button is pressed.
 */
#include "RecordingScreens.h"
#include "support/Glass.h"
#include "support/TestSupport.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/text/TextField.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

// `log` is declared first, so it is destroyed after the window and the controller, which may still
// hold screens that were given it.
class NavigationControllerTest : public testing::Test {
protected:
    std::shared_ptr<RecordingScreen> screen(const QString& name) {
        return kit::makeShared<RecordingScreen>(name, log);
    }

    // Must run before any push or pop, because it creates `navigation`; each call replaces the
    // controller.
    void show(const std::shared_ptr<RecordingScreen>& root) {
        navigation = kit::makeShared<kit::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }

    QStringList log;
    kit::Window window;
    std::shared_ptr<kit::NavigationController> navigation;
};

TEST_F(NavigationControllerTest, APushSlidesInFromTheRightOverScheduledTime) {
    auto a = screen("A");
    auto b = screen("B");
    show(a);
    navigation->pushViewController(b, true);
    const int width = window.width();

    // A third of the way through, B's x lies strictly between 0 and the window width, and A has
    // moved left of 0.
    testsupport::advance(kit::NavigationController::kTransitionDuration / 3);
    EXPECT_TRUE(navigation->isTransitioning());
    EXPECT_GT(b->view()->x(), 0);
    EXPECT_LT(b->view()->x(), width);
    EXPECT_LT(a->view()->x(), 0);

    // After one more second the slide is over. B fills the window below the bar: width by
    // window.height() minus NavigationBar::kHeight.
    testsupport::advance(1);
    EXPECT_FALSE(navigation->isTransitioning());
    EXPECT_EQ(b->view()->geometry(), QRect(0, 0, width, window.height() - kit::NavigationBar::kHeight));
    EXPECT_TRUE(b->view()->isVisible());
    EXPECT_FALSE(a->view()->isVisible());
}

TEST_F(NavigationControllerTest, AnIncomingScreenHasItsSizeWhenItWillAppear) {
    // A screen that lays itself out as it will appear (a panel along its bottom edge).
    class Measuring : public RecordingScreen {
    public:
        using RecordingScreen::RecordingScreen;
        QSize sizeAtWillAppear;

    protected:
        void viewWillAppear(bool animated) override {
            RecordingScreen::viewWillAppear(animated);
            sizeAtWillAppear = view()->size();
        }
    };
    show(screen("A"));
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated);
        // A new screen on each pass, because pushing one already on the stack is refused (see the
        // next test).
        auto b = kit::makeShared<Measuring>(QStringLiteral("B"), log);
        navigation->pushViewController(b, animated);
        testsupport::advance(1);
        // The same size is expected with and without animation, so the frame must be set before
        // viewWillAppear.
        EXPECT_EQ(b->sizeAtWillAppear, QSize(window.width(), window.height() - kit::NavigationBar::kHeight));
    }
}

TEST_F(NavigationControllerTest, RefusesToPushAScreenAlreadyOnTheStack) {
    auto a = screen("A");
    auto b = screen("B");
    show(a);
    navigation->pushViewController(b, false);
    // Cleared so that the log would show any appearance call made by the refused pushes below.
    log.clear();

    navigation->pushViewController(a, false);
    // Neither the root A nor the top B may be pushed again, animated or not; the stack and the log
    // stay unchanged.
    navigation->pushViewController(b, true);
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<kit::ViewController>>{a, b}));
    EXPECT_EQ(log, QStringList());
}

TEST_F(NavigationControllerTest, APoppedScreenIsReleasedAfterItsSlideUnlessSomeoneHoldsIt) {
    show(screen("A"));
    std::weak_ptr<kit::ViewController> released;
    // The weak_ptr checks that the shared_ptr was released, and the QPointer checks that the
    // QObject was deleted too.
    QPointer<QObject> releasedObject;
    {
        auto b = screen("B");
        released = b;
        releasedObject = b.get();
        navigation->pushViewController(b, false);
    }
    // The test keeps a reference to C, so the pop only detaches C: it loses its parent and
    // controller and is hidden.
    auto held = screen("C");
    navigation->pushViewController(held, false);

    navigation->popToRootViewControllerAnimated(true);
    // After the inner scope, the stack was B's only owner, yet B stays alive while the pop slides.
    EXPECT_FALSE(released.expired()) << "kept until the slide is over";
    testsupport::advance(1);

    EXPECT_TRUE(released.expired());
    EXPECT_TRUE(releasedObject.isNull());
    EXPECT_EQ(held->parentViewController(), nullptr);
    EXPECT_EQ(held->navigationController(), nullptr);
    EXPECT_FALSE(held->view()->isVisible());
}

TEST_F(NavigationControllerTest, ADelegateThatWentAwayIsNoLongerTold) {
    show(screen("A"));
    auto delegate = std::make_shared<RecordingNavigationDelegate>(log);
    navigation->setDelegate(delegate);
    // The controller holds its delegate weakly. Once the delegate is gone, delegate() returns null
    // and pushes still complete.
    delegate.reset();

    EXPECT_EQ(navigation->delegate(), nullptr);
    navigation->pushViewController(screen("B"), true);
    testsupport::advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(NavigationControllerTest, APushWhileSlidingFinishesTheRunningSlideFirst) {
    auto a = screen("A");
    show(a);
    auto b = screen("B");
    auto c = screen("C");
    navigation->pushViewController(b, true);
    testsupport::advance(0.1);
    // Pushed 0.1 into B's slide. B's slide ends first, so B ends up Disappeared rather than stuck
    // partway into appearing.
    navigation->pushViewController(c, true);
    testsupport::advance(1);

    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<kit::ViewController>>{a, b, c}));
    EXPECT_EQ(c->appearanceState(), kit::ViewController::AppearanceState::Appeared);
    EXPECT_EQ(b->appearanceState(), kit::ViewController::AppearanceState::Disappeared);
    EXPECT_EQ(a->appearanceState(), kit::ViewController::AppearanceState::Disappeared);
}

TEST_F(NavigationControllerTest, SetViewControllersReplacesTheStackAndReleasesTheRest) {
    auto a = screen("A");
    show(a);
    std::weak_ptr<kit::ViewController> dropped;
    {
        auto b = screen("B");
        dropped = b;
        navigation->pushViewController(b, false);
    }
    auto c = screen("C");
    // B is not in the new stack, so it is released once the animated replacement has run.
    navigation->setViewControllers({a, c}, true);
    testsupport::advance(1);

    EXPECT_EQ(navigation->topViewController(), c);
    EXPECT_EQ(c->navigationController(), navigation);
    EXPECT_TRUE(dropped.expired());
}

TEST_F(NavigationControllerTest, TheBarShowsTheTitleTheItemsAndABackButtonThatPops) {
    auto a = screen("A");
    a->setTitle("Trips");
    show(a);
    int rightTouches = 0;
    auto b = screen("B");
    b->setTitle("Receipt");
    b->navigationItem().setRightBarButtonItem(kit::makeShared<kit::BarButtonItem>(
        "Send", kit::BarButtonItem::Style::Plain, nullptr, [&] { ++rightTouches; }));
    navigation->pushViewController(b, false);

    kit::NavigationBar& bar = navigation->navigationBar();
    EXPECT_EQ(bar.title(), "Receipt");
    ASSERT_NE(bar.backButton(), nullptr);
    // The back button takes its text from the title of the screen below, here "Trips", not from
    // B's title.
    EXPECT_EQ(bar.backButton()->text(), "Trips");
    ASSERT_NE(bar.rightButton(), nullptr);
    QTest::mouseClick(bar.rightButton(), Qt::LeftButton);
    EXPECT_EQ(rightTouches, 1);

    QTest::mouseClick(bar.backButton(), Qt::LeftButton);
    testsupport::advance(1);
    EXPECT_EQ(navigation->topViewController(), a);
    EXPECT_EQ(bar.title(), "Trips");
    EXPECT_EQ(bar.backButton(), nullptr);
}

TEST_F(NavigationControllerTest, TheBackItemOfTheScreenBelowTitlesTheBackButtonAndALeftItemReplacesIt) {
    auto a = screen("A");
    a->navigationItem().setBackBarButtonItem(
        kit::makeShared<kit::BarButtonItem>(QString(), kit::BarButtonItem::Style::Plain, nullptr, nullptr));
    show(a);
    auto b = screen("B");
    navigation->pushViewController(b, false);
    kit::NavigationBar& bar = navigation->navigationBar();
    ASSERT_NE(bar.backButton(), nullptr);
    EXPECT_EQ(bar.backButton()->text(), QString());

    auto close = kit::makeShared<kit::BarButtonItem>(QImage(22, 22, QImage::Format_ARGB32),
                                                     kit::BarButtonItem::Style::Bordered, nullptr, nullptr);
    // A left item on the top screen takes the back button's place, and leftButton() shows that
    // same item.
    b->navigationItem().setLeftBarButtonItem(close);
    EXPECT_EQ(bar.backButton(), nullptr);
    ASSERT_NE(bar.leftButton(), nullptr);
    EXPECT_EQ(bar.leftButton()->item(), close);
}

TEST_F(NavigationControllerTest, APressOnABarButtonLeavesTheKeysWithTheInputThatEdits) {
    // The left, right and back buttons: pressed and let go beside them (no action), and clicked.
    auto a = screen("A");
    show(a);
    auto b = screen("B");
    b->navigationItem().setRightBarButtonItem(
        kit::makeShared<kit::BarButtonItem>("Send", kit::BarButtonItem::Style::Plain, nullptr, [] {}));
    navigation->pushViewController(b, false);
    auto* field = new kit::TextField(b->view());
    field->setGeometry(16, 100, 343, 44);
    field->show();
    ASSERT_TRUE(glass::click(*field));
    kit::NavigationBar& bar = navigation->navigationBar();
    // Types one key at the window and reports whether it landed at the end of the field's text.
    const auto typesOn = [&](const QString& key) {
        glass::type(window, key);
        return field->text().endsWith(key);
    };
    ASSERT_NE(bar.backButton(), nullptr);
    ASSERT_NE(bar.rightButton(), nullptr);
    for (kit::BarButtonView* button : {bar.backButton(), bar.rightButton()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        glass::press(window, glass::whereDrawn(*button));
        // Released at the window's centre, away from the button, so the button's action does not
        // run.
        glass::release(window, QPoint(window.width() / 2, window.height() / 2));
        EXPECT_TRUE(typesOn("a")) << "after a press let go beside it";
    }
    ASSERT_TRUE(glass::click(*bar.rightButton()));
    EXPECT_TRUE(typesOn("b")) << "after a click";
    b->navigationItem().setLeftBarButtonItem(
        kit::makeShared<kit::BarButtonItem>("Close", kit::BarButtonItem::Style::Plain, nullptr, [] {}));
    ASSERT_NE(bar.leftButton(), nullptr);
    ASSERT_TRUE(glass::click(*bar.leftButton()));
    EXPECT_TRUE(typesOn("c")) << "after a click on the left button";
    // Two "a"s from the loop over the back and right buttons, then "b" and "c": every key reached
    // the field.
    EXPECT_EQ(field->text(), "aabc");
}

TEST_F(NavigationControllerTest, ABarButtonActionRunsOnlyWhileItsTargetLives) {
    int touches = 0;
    auto target = std::make_unique<QObject>();
    kit::BarButtonItem item("Edit", kit::BarButtonItem::Style::Plain, target.get(), [&] { ++touches; });
    item.trigger();
    // Once its target QObject is destroyed, the item's trigger no longer runs the action, so
    // `touches` stays at 1.
    target.reset();
    item.trigger();
    EXPECT_EQ(touches, 1);
}

} // namespace
