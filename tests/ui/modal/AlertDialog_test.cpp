/*
 * Tests ORVAlertViewController presented from a screen in a window. The tests check which buttons
 * exist for the given titles and what texts they show. They also check that each button's callback
 * runs exactly once, only after the dismiss transition ends, followed by the screen's appear
 * calls. makeAlert records each callback's name in `ran`, and present advances the test clock past
 * the presentation so the alert is fully on screen.
 */
#include "ModalTesting.h"
#include "support/TestSupport.h"

#include "../base/BaseScreenTesting.h"
#include "ui/ORVStyledControls.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVGhostButtonOnWhiteBackground.h"
#include "ui/buttons/ORVTransparentActionButton.h"
#include "ui/modal/ORVAlertViewController.h"
#include "ui/modal/ORVModalViewControllerAnimatedTransitioning.h"

#include "kit/ui/controls/Label.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace modaltest;

namespace {

// 0.05 past the transition duration, so the animation has certainly finished when the clock stops.
constexpr double kPastTheTransition = ORVModalViewControllerAnimatedTransitioning::kTransitionDuration + 0.05;

class AlertDialogTest : public testing::Test {
protected:
    AlertDialogTest() {
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
    }

    std::shared_ptr<ORVAlertViewController> makeAlert(const QString& action, const QString& ghost,
                                                      const QString& transparent) {
        // Each callback appends its own name to `ran`, so a test can check both which one ran and
        // how often.
        return kit::makeShared<ORVAlertViewController>(
            QStringLiteral("Sign-in failed"), QStringLiteral("Wrong e-mail or password."), action, ghost,
            transparent, [this] { ran.push_back("action"); }, [this] { ran.push_back("ghost"); },
            [this] { ran.push_back("transparent"); });
    }

    void present(const std::shared_ptr<ORVAlertViewController>& alert) {
        shown.navigation->presentViewController(alert, true);
        // The presentation is animated, so the clock must pass its end before the buttons are
        // touched.
        testsupport::advance(kPastTheTransition);
    }

    // A left click, a press and release at the widget's centre.
    static void touch(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    ScreenInWindow shown;
    std::vector<std::string> ran;
};

} // namespace

TEST_F(AlertDialogTest, ButtonsWithoutTitlesAreRemovedAndTheTextsShowAsGiven) {
    struct Case {
        const char* name;
        QString action, ghost, transparent;
        bool hasAction, hasGhost, hasTransparent;
    };
    // An empty title means that button does not exist, and the test expects null for it.
    const Case cases[] = {
        {"all three", "Retry", "Forgot password", "Later", true, true, true},
        {"no ghost", "Retry", QString(), "Later", true, false, true},
        {"none", QString(), QString(), QString(), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto alert = makeAlert(c.action, c.ghost, c.transparent);
        // The view is loaded without presenting the alert, which is enough to check the texts and
        // the buttons.
        alert->loadViewIfNeeded();
        testsupport::processEvents();
        EXPECT_EQ(alert->titleLabel()->text(), "Sign-in failed");
        EXPECT_EQ(alert->descriptionLabel()->text(), "Wrong e-mail or password.");
        EXPECT_EQ(alert->actionButton() != nullptr, c.hasAction);
        EXPECT_EQ(alert->ghostButton() != nullptr, c.hasGhost);
        EXPECT_EQ(alert->transparentActionButton() != nullptr, c.hasTransparent);
        if (c.hasAction) {
            // The button shows its title in upper case, so "Retry" appears as "RETRY".
            EXPECT_EQ(alert->actionButton()->titleForState(kit::Control::Normal),
                      c.action.toUpper()); // the button's own casing
        }
    }
}

TEST_F(AlertDialogTest, EachButtonsActionRunsOnceAfterTheSlideDown) {
    struct Case {
        const char* name;
        std::function<QWidget*(ORVAlertViewController&)> button;
        const char* action;
    };
    const Case cases[] = {
        {"action", [](ORVAlertViewController& a) -> QWidget* { return a.actionButton(); }, "action"},
        {"ghost", [](ORVAlertViewController& a) -> QWidget* { return a.ghostButton(); }, "ghost"},
        {"transparent", [](ORVAlertViewController& a) -> QWidget* { return a.transparentActionButton(); },
         "transparent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture stays the same for every case, so the recorded actions and the screen's
        // counts are reset at the start of each one.
        ran.clear();
        shown.screen->resetCounts();
        auto alert = makeAlert("Retry", "Forgot password", "Later");
        present(alert);
        QWidget* button = c.button(*alert);
        touch(button);
        // The second touch lands while the alert is already closing and must not run the action
        // again.
        touch(button);
        // Halfway through the slide down, no action has run and the screen has not yet been told
        // it will appear.
        testsupport::advance(ORVModalViewControllerAnimatedTransitioning::kTransitionDuration / 2);
        EXPECT_TRUE(ran.empty());
        EXPECT_EQ(shown.screen->willAppear, 0);
        testsupport::advance(kPastTheTransition);
        // Exactly one entry, the pressed button's name.
        EXPECT_EQ(ran, std::vector<std::string>{c.action});
        EXPECT_EQ(shown.navigation->presentedViewController(), nullptr);
        EXPECT_EQ(shown.screen->willAppear, 1);
        EXPECT_EQ(shown.screen->didAppear, 1);
    }
}

TEST_F(AlertDialogTest, AButtonWithATitleButNoActionOnlyCloses) {
    // A null callback with a title still shows the button, and touching it only dismisses the
    // alert.
    auto alert = kit::makeShared<ORVAlertViewController>(QStringLiteral("Title"), QStringLiteral("Text"),
                                                         QStringLiteral("OK"), QString(), QString(), nullptr,
                                                         nullptr, nullptr);
    present(alert);
    touch(alert->actionButton());
    testsupport::advance(kPastTheTransition);
    EXPECT_EQ(shown.navigation->presentedViewController(), nullptr);
}
