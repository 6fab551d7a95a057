// The application's end finishes what the screens are doing: whatever moves on the scheduler's
// ticks (animations, transitions, presentations, navigation, a scroll view's motion) ends at
// once with its completion run, and no screen is presented any more.
#include "RecordingScreens.h"
#include "support/TestSupport.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/animation/Motions.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/scroll/ScrollViewDelegate.h"
#include "kit/ui/transitions/LayerTransition.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace {

/// A dialog's transition on the Animator: the dialog slides up from the bottom edge and back
/// down over a quarter second; dismissed, it gives the revealed screen its appearance again.
class SlidingDialog : public kit::ViewControllerTransitioningDelegate,
                      public kit::ViewControllerAnimatedTransitioning,
                      public std::enable_shared_from_this<SlidingDialog> {
public:
    static constexpr double kDuration = 0.25;

    std::shared_ptr<kit::ViewControllerAnimatedTransitioning>
    animationControllerForPresentedController(const std::shared_ptr<kit::ViewController>&,
                                              const std::shared_ptr<kit::ViewController>&,
                                              const std::shared_ptr<kit::ViewController>&) override {
        return shared_from_this();
    }
    std::shared_ptr<kit::ViewControllerAnimatedTransitioning>
    animationControllerForDismissedController(const std::shared_ptr<kit::ViewController>&) override {
        return shared_from_this();
    }
    double transitionDuration(const kit::TransitionContext&) const override { return kDuration; }

    void animateTransition(const std::shared_ptr<kit::TransitionContext>& context) override {
        const bool presenting = context->isPresenting();
        QWidget* view = (presenting ? context->toViewController() : context->fromViewController())->view();
        const QRect shown = context->finalFrame();
        const QRect below = shown.translated(0, shown.height());
        view->setParent(context->containerView());
        view->setGeometry(presenting ? below : shown);
        view->show();
        const auto end = [context] {
            context->completeTransition(true);
            if (!context->isPresenting()) {
                context->toViewController()->beginAppearanceTransition(true, true);
                context->toViewController()->endAppearanceTransition();
            }
        };
        const QRect to = presenting ? shown : below;
        if (!context->isAnimated()) {
            view->setGeometry(to);
            end();
            return;
        }
        kit::AnimationOptions options;
        options.duration = kDuration;
        kit::Animator::shared().animate(options, {kit::AnimatedChange::frame(view, to)},
                                        [end](bool) { end(); });
    }
};

/// Tells when its scroll view's animated move has ended.
class ScrollEnd : public kit::ScrollViewDelegate {
public:
    explicit ScrollEnd(std::function<void()> ended) : m_ended(std::move(ended)) {}
    void scrollViewDidEndScrollingAnimation(kit::ScrollView&) override { m_ended(); }

private:
    std::function<void()> m_ended;
};

/// The window with a navigation stack over a root screen. Its parts are open to the table of
/// motions below.
class MotionsAtTheEnd : public testing::Test {
public:
    MotionsAtTheEnd() {
        root = screen("Root");
        navigation = kit::makeShared<kit::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }

    std::shared_ptr<RecordingScreen> screen(const QString& name) {
        return kit::makeShared<RecordingScreen>(name, log);
    }

    std::shared_ptr<RecordingScreen> dialog(const QString& name) {
        auto result = screen(name);
        result->setModalPresentationStyle(kit::ViewController::ModalPresentationStyle::Custom);
        result->setTransitioningDelegate(sliding);
        return result;
    }

    /// A plain screen presented full-screen over the stack, in place.
    void cover() {
        navigation->presentViewController(screen("Cover"), false);
        testsupport::advance(1);
    }

    void prepare(const struct Motion& motion);

    /// Dismisses what the stack presents; its end is the completion run and the root's
    /// appearance (the dialog's transition gives it after the completion).
    std::function<bool()> dismissalRevealingTheRoot() {
        auto completed = std::make_shared<bool>(false);
        navigation->dismissViewController(true, [completed] { *completed = true; });
        return [this, completed] { return *completed && log.contains("Root.viewDidAppear"); };
    }

    /// Back to the root alone, for the next case.
    void backToTheRoot() {
        testsupport::advance(1);
        navigation->dismissViewController(false);
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
    }

    /// Ends the application, running `duringTheEnd` as it is told of its end.
    static void end(const std::function<void()>& duringTheEnd = {}) {
        QObject observer;
        if (duringTheEnd) {
            kit::NotificationCenter::defaultCenter().addObserver(
                &observer, kit::Application::WillTerminateNotification,
                [&](const kit::Notification&) { duringTheEnd(); });
        }
        kit::Application::sharedApplication().terminate();
    }

    QStringList log;
    kit::Window window;
    std::shared_ptr<RecordingScreen> root;
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<SlidingDialog> sliding = std::make_shared<SlidingDialog>();
    std::vector<std::shared_ptr<kit::ScrollViewDelegate>> scrollDelegates;
};

/// One kind of motion: `setUp` puts what it needs in place (before the end), `start` sets it
/// going and returns whether it has ended, its completion run as finished.
struct Motion {
    const char* name;
    std::function<void(MotionsAtTheEnd& test)> setUp;
    std::function<std::function<bool()>(MotionsAtTheEnd& test)> start;
    bool presents = false;
};

/// Notes a completion: whether it ran, and ran as finished.
std::function<bool()> noted(std::shared_ptr<std::optional<bool>> finished) {
    return [finished] { return finished->value_or(false); };
}

std::vector<Motion> motions() {
    return {
        {"an animation", nullptr,
         [](MotionsAtTheEnd&) {
             auto finished = std::make_shared<std::optional<bool>>();
             auto view = std::make_shared<kit::View>();
             kit::AnimationOptions options;
             options.duration = 1;
             kit::Animator::shared().animate(
                 options, {kit::AnimatedChange::alpha(view.get(), 0)},
                 [view, finished](bool ended) { *finished = ended && view->alpha() == 0; });
             return noted(finished);
         }},
        {"a full-screen presentation", nullptr,
         [](MotionsAtTheEnd& test) {
             auto finished = std::make_shared<std::optional<bool>>();
             auto presented = test.screen("Cover");
             test.navigation->presentViewController(presented, true, [&test, finished] {
                 *finished = test.log.contains("Cover.viewDidAppear");
             });
             return noted(finished);
         },
         true},
        {"a full-screen dismissal", [](MotionsAtTheEnd& test) { test.cover(); },
         [](MotionsAtTheEnd& test) { return test.dismissalRevealingTheRoot(); }},
        {"a dialog's presentation", nullptr,
         [](MotionsAtTheEnd& test) {
             auto finished = std::make_shared<std::optional<bool>>();
             test.navigation->presentViewController(test.dialog("Dialog"), true,
                                                    [finished] { *finished = true; });
             return noted(finished);
         },
         true},
        {"a dialog's dismissal",
         [](MotionsAtTheEnd& test) {
             test.navigation->presentViewController(test.dialog("Dialog"), false);
             testsupport::advance(1);
         },
         [](MotionsAtTheEnd& test) { return test.dismissalRevealingTheRoot(); }},
        {"a navigation push", nullptr,
         [](MotionsAtTheEnd& test) {
             test.navigation->pushViewController(test.screen("Pushed"), true);
             return std::function<bool()>([&test] { return test.log.contains("Pushed.viewDidAppear"); });
         }},
        {"a scroll view's animated move", nullptr,
         [](MotionsAtTheEnd& test) {
             auto finished = std::make_shared<std::optional<bool>>();
             auto* scroll = new kit::ScrollView(test.root->view());
             scroll->resize(100, 100);
             scroll->setContentSize(QSizeF(100, 1000));
             auto delegate = std::make_shared<ScrollEnd>(
                 [scroll, finished] { *finished = scroll->contentOffset() == QPointF(0, 500); });
             test.scrollDelegates.push_back(delegate);
             scroll->setDelegate(delegate);
             scroll->setContentOffset(QPointF(0, 500), true);
             return noted(finished);
         }},
        {"a snapshot transition", nullptr,
         [](MotionsAtTheEnd& test) {
             auto finished = std::make_shared<std::optional<bool>>();
             kit::LayerTransition::Options options;
             options.duration = 1;
             kit::LayerTransition::transitionWithView(test.root->view(), options, {},
                                                      [finished](bool ended) { *finished = ended; });
             return noted(finished);
         }},
    };
}

void MotionsAtTheEnd::prepare(const Motion& motion) {
    if (motion.setUp) {
        motion.setUp(*this);
    }
    log.clear();
}

} // namespace

// What moves when the application ends is brought to its end at once, its completion run as
// finished, within the end: no clock runs any more.
TEST_F(MotionsAtTheEnd, WhatRunsWhenTheApplicationEndsEndsAtOnceItsCompletionRun) {
    for (const Motion& motion : motions()) {
        SCOPED_TRACE(motion.name);
        prepare(motion);
        const std::function<bool()> ended = motion.start(*this);
        testsupport::advance(0.05);
        ASSERT_FALSE(ended()) << "still moving";
        end();
        EXPECT_TRUE(ended());
        backToTheRoot();
    }
}

// What starts to move during the end ends in the call that starts it.
TEST_F(MotionsAtTheEnd, WhatStartsDuringTheEndEndsInTheCallThatStartsIt) {
    for (const Motion& motion : motions()) {
        if (motion.presents) {
            continue; // no screen is presented during the end
        }
        SCOPED_TRACE(motion.name);
        prepare(motion);
        std::optional<bool> endedInTheCall;
        end([&] { endedInTheCall = motion.start(*this)(); });
        ASSERT_TRUE(endedInTheCall.has_value());
        EXPECT_TRUE(*endedInTheCall);
        backToTheRoot();
    }
}

// No screen comes up during the end, so none sends anything of its own as it appears: a present
// asked for then, or still waiting for its turn then, is refused. A dismissal still runs, its
// completion and the revealed screen's appearance with it (a screen may go on with what the
// passenger asked for as it shows again).
TEST_F(MotionsAtTheEnd, NoScreenIsPresentedDuringTheEndWhileDismissalsStillRun) {
    const struct {
        const char* when;
        bool waitsForADismissal; // asked for before the end, behind a dismissal that slides
    } cases[] = {{"asked for during the end", false}, {"waiting for its turn when the end comes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        navigation->presentViewController(dialog("Notice"), false);
        testsupport::advance(1);
        log.clear();
        bool dismissed = false;
        bool presented = false;
        const auto present = [&] {
            navigation->presentViewController(screen("Code"), true, [&] { presented = true; });
        };
        navigation->dismissViewController(true, [&] { dismissed = true; });
        if (c.waitsForADismissal) {
            present();
            end();
        } else {
            end(present);
        }
        EXPECT_TRUE(dismissed);
        EXPECT_TRUE(log.contains("Root.viewDidAppear")) << log.join(", ").toStdString();
        EXPECT_FALSE(presented);
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
        EXPECT_FALSE(log.join(' ').contains("Code.")) << "the screen was never loaded nor shown";
        backToTheRoot();
    }
}

// Completions that start motions are finished as well, round after round (a closing dialog
// starts the next one's slide); completions that never stop starting motions are cut short.
TEST_F(MotionsAtTheEnd, WhatCompletionsStartIsFinishedTooAndAnEndlessChainIsCutShort) {
    auto view = std::make_shared<kit::View>();
    const auto fade = [view](double alpha, kit::Animator::Completion completion) {
        kit::AnimationOptions options;
        options.duration = 1;
        kit::Animator::shared().animate(options, {kit::AnimatedChange::alpha(view.get(), alpha)},
                                        std::move(completion));
    };
    navigation->presentViewController(dialog("Dialog"), false);
    testsupport::advance(1);
    QStringList done;
    navigation->pushViewController(screen("Pushed"), true);
    navigation->dismissViewController(true, [&] {
        done << "dialog";
        fade(0, [&](bool) {
            done << "fade";
            navigation->popViewControllerAnimated(true);
        });
    });
    testsupport::advance(0.05);
    end();
    EXPECT_EQ(done, QStringList({"dialog", "fade"}));
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_FALSE(navigation->isTransitioning());

    int pulses = 0;
    std::function<void(bool)> pulse = [&](bool) {
        ++pulses;
        fade(pulses % 2, pulse);
    };
    fade(0, pulse);
    end();
    EXPECT_EQ(pulses, kit::Motions::kRounds);
}

// A completion still owed when the end comes (a group whose property a newer animation took over
// completes on the next scheduler turn) runs within the end, told it did not finish.
TEST_F(MotionsAtTheEnd, ACompletionOwedToAnInterruptedAnimationRunsWithinTheEnd) {
    auto view = std::make_shared<kit::View>();
    kit::AnimationOptions options;
    options.duration = 1;
    std::optional<bool> first;
    kit::Animator::shared().animate(options, {kit::AnimatedChange::alpha(view.get(), 0)},
                                    [&](bool finished) { first = finished; });
    kit::Animator::shared().animate(options, {kit::AnimatedChange::alpha(view.get(), 0.5)});
    ASSERT_FALSE(first.has_value()) << "owed until the next turn";
    end();
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(*first);
    EXPECT_EQ(view->alpha(), 0.5);
}
