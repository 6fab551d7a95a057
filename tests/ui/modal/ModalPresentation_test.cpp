/*
 * Tests how a modal dialog is presented over a screen. The dialog slides up through a custom
 * transition and dims with a background colour whose alpha depends on its class. The screen
 * beneath stays visible and gets no appearance calls until the dialog has gone. Each test presents
 * from a ScreenInWindow and advances the test clock by parts of the transition. It then reads the
 * dialog's geometry, its dimming colour and the CountingScreen tallies. The last test closes the
 * dialog through the dismiss-all notification partway through the slide.
 */
#include "ModalTesting.h"
#include "support/TestSupport.h"

#include "ui/modal/ORVModalViewController.h"
#include "ui/modal/ORVModalViewControllerAnimatedTransitioning.h"
#include "ui/modal/ORVModalViewControllerTransitioningDelegate.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/controls/View.h"

#include <gtest/gtest.h>

using namespace modaltest;

namespace {

// Adds nothing to the base dialog, so it shows the default dimming.
class PlainDialog : public ORVModalViewController {
    Q_OBJECT
};

/// Stands in for the time picker, which dims more.
class ORVDateTimePickerViewController : public ORVModalViewController {
    Q_OBJECT
};

// Lets the test check that the heavier dimming also holds for subclasses of the time picker class.
class PickerSubclass : public ORVDateTimePickerViewController {
    Q_OBJECT
};

// The dialog's background colour when its root view is a kit::View; otherwise an invalid colour,
// which fails any comparison with a real one.
QColor dimmingOf(kit::ViewController& dialog) {
    auto* view = qobject_cast<kit::View*>(dialog.view());
    return view ? view->backgroundColor() : QColor();
}

constexpr double kPastTheTransition = ORVModalViewControllerAnimatedTransitioning::kTransitionDuration + 0.05;

} // namespace

TEST(ModalPresentation, ADialogSlidesUpOverTheDimmedScreenWhichGetsNoCallsUntilItComesBack) {
    ScreenInWindow shown;
    auto dialog = kit::makeShared<PlainDialog>();
    EXPECT_EQ(dialog->modalPresentationStyle(), kit::ViewController::ModalPresentationStyle::Custom);
    EXPECT_EQ(dialog->transitioningDelegate(), dialog->customTransitionDelegate());

    shown.navigation->presentViewController(dialog, true);
    testsupport::advance(ORVModalViewControllerAnimatedTransitioning::kTransitionDuration / 2);
    // Halfway through, the dialog's top lies strictly between 0 and the window height, so it is
    // moving up from below.
    const int halfway = dialog->view()->y();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, shown.window.height());
    testsupport::advance(kPastTheTransition);
    // Once up, the dialog fills the navigation view while the screen beneath stays visible; an
    // alpha of 153 out of 255 is 60% black.
    EXPECT_EQ(dialog->view()->geometry(), QRect(QPoint(0, 0), shown.navigation->view()->size()));
    EXPECT_TRUE(shown.screen->view()->isVisible());
    EXPECT_EQ(dimmingOf(*dialog), QColor(0, 0, 0, 153));
    // Presenting over the screen gives it no appearance call at all.
    EXPECT_EQ(shown.screen->willAppear + shown.screen->willDisappear + shown.screen->didDisappear, 0);

    bool completed = false;
    int appearancesAtCompletion = -1;
    // The completion records the screen's willAppear count at the moment it runs, which fixes the
    // order of the two.
    dialog->dismissViewController(true, [&] {
        completed = true;
        appearancesAtCompletion = shown.screen->willAppear;
    });
    testsupport::advance(ORVModalViewControllerAnimatedTransitioning::kTransitionDuration / 2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(shown.screen->willAppear, 0);
    testsupport::advance(kPastTheTransition);
    EXPECT_TRUE(completed);
    // The completion ran before the screen's viewWillAppear; the screen then gets one willAppear
    // and one didAppear, and no disappear call.
    EXPECT_EQ(appearancesAtCompletion, 0);
    EXPECT_EQ(shown.screen->willAppear, 1);
    EXPECT_EQ(shown.screen->didAppear, 1);
    EXPECT_EQ(shown.screen->willDisappear + shown.screen->didDisappear, 0);
    EXPECT_EQ(shown.navigation->presentedViewController(), nullptr);
}

TEST(ModalPresentation, TheTimePickerAndItsSubclassesDimWithNinetyPercent) {
    struct Case {
        const char* name;
        std::shared_ptr<ORVModalViewController> dialog;
        int alpha;
    };
    // 230 out of 255 is about 90%, against 153, or 60%, for the plain dialog.
    const Case cases[] = {
        {"plain dialog", kit::makeShared<PlainDialog>(), 153},
        {"time picker", kit::makeShared<ORVDateTimePickerViewController>(), 230},
        {"time picker subclass", kit::makeShared<PickerSubclass>(), 230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, so the dialogs never stack on one another.
        ScreenInWindow shown;
        shown.navigation->presentViewController(c.dialog, true);
        testsupport::advance(kPastTheTransition);
        EXPECT_EQ(dimmingOf(*c.dialog).alpha(), c.alpha);
        c.dialog->dismissViewController(true);
        testsupport::advance(kPastTheTransition);
    }
}

TEST(ModalPresentation, ADialogOverAPresentedNavigationStackGivesItsTopScreenTheAppearanceCalls) {
    ScreenInWindow shown;
    auto inner = kit::makeShared<CountingScreen>();
    auto innerNavigation = kit::makeShared<kit::NavigationController>(inner);
    // The inner stack is presented without animation and given a second to settle before the
    // counts are zeroed.
    shown.navigation->presentViewController(innerNavigation, false);
    testsupport::advance(1);
    inner->resetCounts();
    shown.screen->resetCounts();

    auto dialog = kit::makeShared<PlainDialog>();
    inner->presentViewController(dialog, true);
    testsupport::advance(kPastTheTransition);
    // Presented from the inner screen, the dialog ends up presented by that screen's navigation
    // controller.
    EXPECT_EQ(innerNavigation->presentedViewController(), dialog);
    dialog->dismissViewController(true);
    testsupport::advance(kPastTheTransition);

    // On the way back only the inner stack's top screen gets appearance calls; the outer screen
    // gets none.
    EXPECT_EQ(inner->willAppear, 1);
    EXPECT_EQ(inner->didAppear, 1);
    EXPECT_EQ(inner->willDisappear + inner->didDisappear, 0);
    EXPECT_EQ(shown.screen->willAppear + shown.screen->didAppear, 0);
}

TEST(ModalPresentation, DismissAllWhileADialogSlidesUpClosesItOnceItIsUp) {
    ScreenInWindow shown;
    auto dialog = kit::makeShared<PlainDialog>();
    shown.navigation->presentViewController(dialog, true);
    testsupport::advance(ORVModalViewControllerAnimatedTransitioning::kTransitionDuration / 3);

    // Posted a third of the way into the slide-up. After the transition the test checks that the
    // dialog is gone, hidden and detached, and that the screen saw no disappear call.
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVBaseViewController::DismissAllViewControllersNotification);
    testsupport::advance(kPastTheTransition);

    EXPECT_EQ(shown.navigation->presentedViewController(), nullptr);
    EXPECT_EQ(dialog->presentingViewController(), nullptr);
    EXPECT_FALSE(dialog->view()->isVisible());
    EXPECT_EQ(shown.screen->willDisappear + shown.screen->didDisappear, 0);
}

#include "ModalPresentation_test.moc"
