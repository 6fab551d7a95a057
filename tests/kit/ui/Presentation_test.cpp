/*
 * Tests for modal presentation. Each test starts from a window whose root is the recording screen
 * "Root". It presents or dismisses screens and dialogs, then moves scheduler time forward with
 * testsupport::advance to step through the animations. It then checks presenter links, visibility,
 * appearance states, completions and the shared call log. Full-screen screens use the
 * cover-vertical animation, while dialogs use a custom style whose transition is the fixture's
 * RecordingDialogTransition. Several tests make requests back to back before advancing time, to
 * check that a request made during a transition waits and then runs in order.
 */
#include "RecordingScreens.h"
#include "support/Glass.h"
#include "support/TestSupport.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/CoverVerticalAnimator.h"
#include "kit/ui/FlowDismissal.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/TextField.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

// Fixture with a fresh window per test. Members are destroyed in reverse order, so
// dialogTransition, root and window all go before log, which they write into by reference.
class PresentationTest : public testing::Test {
protected:
    // makeKeyAndVisible puts Root on screen, so Root has appeared before any test presents from
    // it.
    PresentationTest() {
        root = screen("Root");
        window.setRootViewController(root);
        window.makeKeyAndVisible();
    }

    // Every screen of a test writes into the same log, so the calls of all screens interleave in
    // one list in the order they happen.
    std::shared_ptr<RecordingScreen> screen(const QString& name) {
        return kit::makeShared<RecordingScreen>(name, log);
    }

    // The Custom style makes the presentation ask dialogTransition for its animator instead of
    // using the cover animation, and the presenter stays on screen.
    std::shared_ptr<RecordingScreen> dialog(const QString& name) {
        auto result = screen(name);
        result->setModalPresentationStyle(kit::ViewController::ModalPresentationStyle::Custom);
        result->setTransitioningDelegate(dialogTransition);
        return result;
    }

    QStringList log;
    kit::Window window;
    std::shared_ptr<RecordingScreen> root;
    // One transition object serves every dialog of the test and logs "animator" and
    // "completeTransition" next to the screens' entries.
    std::shared_ptr<RecordingDialogTransition> dialogTransition =
        std::make_shared<RecordingDialogTransition>(log);
};

TEST_F(PresentationTest, AFullScreenPresentationCoversFromTheBottomAndHidesThePresenter) {
    auto presented = screen("P");
    int completions = 0;
    root->presentViewController(presented, true, [&] { ++completions; });
    EXPECT_EQ(root->presentedViewController(), presented);
    EXPECT_EQ(presented->presentingViewController(), root);

    // At half the cover duration the view is still sliding, so its y lies strictly between 0 and
    // the window height, and the completion has not run yet.
    testsupport::advance(kit::CoverVerticalAnimator::kDuration / 2);
    EXPECT_GT(presented->view()->y(), 0);
    EXPECT_LT(presented->view()->y(), window.height());
    EXPECT_EQ(completions, 0);

    // One more second outlasts the rest of the animation. Only then does the completion run,
    // exactly once, and the fully covered presenter is hidden.
    testsupport::advance(1);
    EXPECT_EQ(presented->view()->y(), 0);
    EXPECT_EQ(presented->view()->size(), window.size());
    EXPECT_FALSE(root->view()->isVisible());
    EXPECT_EQ(completions, 1);

    // Dismissal makes the presenter visible at once so it shows behind the screen sliding down.
    // The counter stays at 1 because this call passes no completion.
    presented->dismissViewController(true);
    EXPECT_TRUE(root->view()->isVisible()) << "uncovered while the presented screen slides down";
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(completions, 1);
}

TEST_F(PresentationTest, ADismissedScreenIsReleasedAndItsPresenterForgetsIt) {
    std::weak_ptr<kit::ViewController> released;
    QPointer<QObject> releasedObject;
    {
        auto presented = screen("P");
        released = presented;
        releasedObject = presented.get();
        root->presentViewController(presented, false);
    }
    // From here on only the presentation holds the screen. The weak_ptr checks the shared owner
    // and the QPointer checks the QObject, so both must be gone after the slide.
    root->dismissViewController(true);
    EXPECT_FALSE(released.expired()) << "kept until it has slid away";
    testsupport::advance(1);

    EXPECT_TRUE(released.expired());
    EXPECT_TRUE(releasedObject.isNull());
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // The view must also leave the window's Presentations layer, not just lose its presenter link.
    EXPECT_TRUE(window.widgetsInLayer(kit::Window::Layer::Presentations).empty());
}

TEST_F(PresentationTest, DismissingAPresentingScreenDismissesWhatItPresents) {
    auto middle = screen("P");
    auto top = dialog("Q");
    root->presentViewController(middle, false);
    middle->presentViewController(top, false);
    // Clearing drops the set-up calls, so the log below holds only what the dismissal does.
    log.clear();

    // Dismissing from middle, which is itself presenting top, removes top and leaves middle
    // presented by root.
    middle->dismissViewController(true);
    testsupport::advance(1);
    EXPECT_EQ(middle->presentedViewController(), nullptr) << "the screen it presents goes";
    EXPECT_EQ(root->presentedViewController(), middle) << "the presenting screen itself stays";
    EXPECT_EQ(top->presentingViewController(), nullptr);

    // Top is presented again so that the next dismissal, from root, has to take down two levels at
    // once.
    middle->presentViewController(top, false);
    log.clear();
    root->dismissViewController(true);
    // Expected order: the disappear calls run top first, then the revealed Root gets its appear
    // call, then the dialog transition logs its single "animator" entry.
    EXPECT_EQ(log,
              QStringList({"Q.viewWillDisappear", "P.viewWillDisappear", "Root.viewWillAppear", "animator"}))
        << "only the top screen animates";
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(middle->presentedViewController(), nullptr);
    EXPECT_EQ(root->appearanceState(), kit::ViewController::AppearanceState::Appeared);
    EXPECT_EQ(middle->appearanceState(), kit::ViewController::AppearanceState::Disappeared);
}

TEST_F(PresentationTest, ADialogLeavesThePresenterOnScreenAndCoversTheWindow) {
    auto presented = dialog("D");
    root->presentViewController(presented, true);
    testsupport::advance(1);

    EXPECT_TRUE(root->view()->isVisible());
    EXPECT_EQ(root->appearanceState(), kit::ViewController::AppearanceState::Appeared);
    // The window centre lies inside the dialog, so the widget hit there must be the dialog's view
    // or one of its children. Root meanwhile stays visible and appeared underneath.
    const QPoint middle(window.width() / 2, window.height() / 2);
    QWidget* touched = window.childAt(middle);
    EXPECT_TRUE(touched == presented->view() || presented->view()->isAncestorOf(touched));
}

TEST_F(PresentationTest, AScreenThatAlreadyPresentsRefusesASecondPresentation) {
    auto first = screen("P");
    auto second = screen("S");
    root->presentViewController(first, false);
    root->presentViewController(second, false);

    EXPECT_EQ(root->presentedViewController(), first);
    EXPECT_EQ(second->presentingViewController(), nullptr);
    // The refused screen is not linked to root, and its view is never loaded.
    EXPECT_FALSE(second->isViewLoaded());
}

TEST_F(PresentationTest, ARequestDuringATransitionWaitsForIt) {
    auto presented = screen("P");
    int completions = 0;
    root->presentViewController(presented, true, [&] { ++completions; });
    // This dismissal is asked while the present animation still runs. It waits, so right after the
    // call root still presents the screen.
    presented->dismissViewController(true, [&] { ++completions; });
    EXPECT_EQ(root->presentedViewController(), presented);

    // Two seconds cover both animations one after the other, and both completions have run by
    // then.
    testsupport::advance(2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(PresentationTest, ADismissalThatFindsNothingLeftStillRunsItsCompletion) {
    auto presented = dialog("D");
    root->presentViewController(presented, false);
    QStringList completions;
    presented->dismissViewController(true, [&] { completions << "first"; });
    // Asked while the dialog is already going: it waits, then finds nothing to dismiss.
    root->dismissViewController(true, [&] { completions << "waiting"; });
    // Neither completion runs synchronously while the dialog's animation is pending.
    EXPECT_TRUE(completions.isEmpty());

    testsupport::advance(1);
    // Completions run in request order: first the dismissal that did the work, then the waiting
    // one that found nothing left.
    EXPECT_EQ(completions, QStringList({"first", "waiting"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // With nothing presented and no transition pending, the completion runs before
    // dismissViewController returns.
    root->dismissViewController(false, [&] { completions << "nothing presented"; });
    EXPECT_EQ(completions.last(), "nothing presented");
}

TEST_F(PresentationTest, AWaitingRequestThatStartsNoTransitionHandsTheTurnOn) {
    // A screen that already sits in a navigation stack cannot be presented.
    const auto stacked = screen("S");
    // Stack is kept alive for the whole loop, so stacked stays in a navigation stack and every
    // later present of it is refused.
    const auto stack = kit::makeShared<kit::NavigationController>(stacked);
    // Each case queues, behind an animated dismissal, a request that starts no transition of its
    // own. The present queued after it must still run, so the queue has to move on when a waiting
    // request does nothing.
    const struct {
        const char* name;
        std::function<void()> queueRequestThatStartsNothing;
    } cases[] = {
        {"a dismissal that finds nothing left", [this] { root->dismissViewController(true); }},
        {"a refused present", [this, &stacked] { root->presentViewController(stacked, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto going = dialog("D");
        root->presentViewController(going, false);
        going->dismissViewController(true);
        c.queueRequestThatStartsNothing();
        auto next = screen("N");
        int presented = 0;
        root->presentViewController(next, true, [&] { ++presented; });

        // Two seconds: one for the dialog's dismissal and one for next's cover animation.
        testsupport::advance(2);
        EXPECT_EQ(root->presentedViewController(), next);
        EXPECT_EQ(presented, 1);
        // Clears root's presentation so the next case can present from it again.
        next->dismissViewController(false);
    }
}

TEST_F(PresentationTest, AScreenLetGoWithARequestWaitingIsReleased) {
    std::weak_ptr<kit::ViewController> released;
    {
        // A separate window owns the presenter, so leaving this scope ends every owner the test
        // holds: the window, the local pointer and the temporaries X and Y.
        kit::Window other;
        auto presenter = screen("M");
        other.setRootViewController(presenter);
        other.makeKeyAndVisible();
        presenter->presentViewController(screen("X"), true);
        // Y arrives while X's cover animation still runs, so it waits. Per the assertion below,
        // that waiting request must not keep presenter alive once the scope ends.
        presenter->presentViewController(screen("Y"), true);
        released = presenter;
    }
    testsupport::advance(1);
    EXPECT_TRUE(released.expired()) << "the waiting request must not keep its presenter";
}

TEST_F(PresentationTest, AScreenLetGoIsStillSharedByWhatReachesItBeforeItGoes) {
    // The screen sits in a navigation stack that presents a dialog, and is let go before a call
    // that holds it weakly (as a request's callback does) reaches it.
    const struct {
        const char* name;
        std::function<void(const std::shared_ptr<RecordingScreen>&, std::function<void()>)> callLater;
    } cases[] = {
        {"a scheduler callback",
         [](const std::shared_ptr<RecordingScreen>& screen, std::function<void()> call) {
             kit::Scheduler::shared().after(0.1, screen.get(), std::move(call));
         }},
        {"a dismissal's completion",
         [](const std::shared_ptr<RecordingScreen>& screen, std::function<void()> call) {
             screen->dismissViewController(true, std::move(call));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto going = screen("G");
        auto stack = kit::makeShared<kit::NavigationController>(going);
        root->presentViewController(stack, false);
        going->presentViewController(dialog("D"), false);
        // The QPointer follows the QObject without owning it, so the callback can see whether the
        // screen still exists without keeping it alive.
        QPointer<RecordingScreen> guard(going.get());
        bool shared = false;
        // If the screen still exists when the call arrives, it must still have a shared owner at
        // that moment, which is what shared is set from.
        c.callLater(going, [guard, &shared] {
            if (guard) {
                shared = guard->shared_from_this() != nullptr;
            }
        });
        // Replacing the stack's screens and resetting the local pointer drop every hold the test
        // has on G, while D is still presented through the stack.
        stack->setViewControllers({screen("O")}, false);
        going.reset();

        testsupport::advance(1);
        EXPECT_TRUE(shared);
        // Events are processed after the call has run so that any deferred deletion takes place;
        // only then is the QObject expected to be gone.
        testsupport::processEvents();
        EXPECT_TRUE(guard.isNull()) << "it goes once nothing holds it";
        // Dismissing the stack and its dialog from root returns to a clean root before the next
        // case.
        root->dismissViewController(false);
        testsupport::processEvents();
    }
}

TEST_F(PresentationTest, AScreenInsideAContainerPresentsFromItsOutermostContainer) {
    auto top = screen("A");
    auto navigation = kit::makeShared<kit::NavigationController>(top);
    window.setRootViewController(navigation);
    auto presented = screen("P");
    // Top sits inside a navigation controller, so the controller becomes the presenter. Top still
    // reports the presented screen and, being covered, has disappeared.
    top->presentViewController(presented, false);

    EXPECT_EQ(navigation->presentedViewController(), presented);
    EXPECT_EQ(top->presentedViewController(), presented);
    EXPECT_EQ(presented->presentingViewController(), navigation);
    EXPECT_EQ(top->appearanceState(), kit::ViewController::AppearanceState::Disappeared);
}

} // namespace

TEST_F(PresentationTest, ADialogTakesTheKeyboardDownAndGivesItBackWhenItGoes) {
    // The field is a child of root's view, so Qt deletes it together with that view.
    auto* field = new kit::TextField(root->view());
    field->show();
    ASSERT_TRUE(field->becomeFirstResponder());
    testsupport::advance(1);
    ASSERT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());

    auto presented = dialog("D");
    root->presentViewController(presented, true);
    testsupport::advance(1);
    // Presenting the dialog takes the first responder away from the field behind it and hides the
    // shared keyboard.
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(kit::Keyboard::sharedKeyboard().isVisible()) << "no keys over the dialog";

    presented->dismissViewController(true);
    testsupport::advance(1);
    // Dismissal gives the first responder back to the same field, and the keyboard shows again.
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());
}

TEST_F(PresentationTest, KeysTypedWhileADialogComesOrGoesReachTheInputThatEditsOnceItIsDone) {
    // The passenger types at once, a key every 0.08 s, while the dialog still slides: into the
    // dialog's own field made to edit as it came, into the field behind given back as it went,
    // and into the field its button's action (the dismissal's completion) makes edit.
    auto* field = new kit::TextField(root->view());
    field->setGeometry(16, 100, 343, 44);
    field->show();
    // Keys are typed at 0, 0.08, 0.16 and 0.24 s, all before the dialog transition's 0.25 s end,
    // so every key arrives while the slide is still running. The last second lets the transition
    // finish.
    const auto typeAtOnce = [&] {
        for (const QChar key : QStringLiteral("zzzz")) {
            glass::type(window, key);
            testsupport::advance(0.08);
        }
        testsupport::advance(1);
    };
    enum class Edits { DialogsField, GivenBack, MadeByTheCompletion };
    // The three cases run in one fixture. Clearing the text at the start and resigning the
    // responder at the end make each pass start from a field that is not editing.
    for (const Edits edits : {Edits::DialogsField, Edits::GivenBack, Edits::MadeByTheCompletion}) {
        SCOPED_TRACE(static_cast<int>(edits));
        field->setText(QString());
        // Only in the GivenBack case is the field editing before the dialog comes, so the
        // dismissal has a responder to give back.
        if (edits == Edits::GivenBack) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        auto presented = dialog("D");
        auto* own = new kit::TextField(presented->view());
        own->setGeometry(16, 100, 343, 44);
        // In the DialogsField case own starts editing only in this completion at the slide's end,
        // yet the keys typed before it must still land in own.
        root->presentViewController(presented, true, [&] {
            if (edits == Edits::DialogsField) {
                own->becomeFirstResponder();
            }
        });
        if (edits == Edits::DialogsField) {
            typeAtOnce();
            EXPECT_EQ(own->text(), "zzzz");
        } else {
            testsupport::advance(1);
        }
        // In the MadeByTheCompletion case the field starts editing only in the dismissal's
        // completion, after all four keys have been typed.
        presented->dismissViewController(true, [&] {
            if (edits == Edits::MadeByTheCompletion) {
                field->becomeFirstResponder();
            }
        });
        if (edits != Edits::DialogsField) {
            typeAtOnce();
            EXPECT_EQ(field->text(), "zzzz");
        } else {
            testsupport::advance(1);
        }
        // The ASSERT stops the loop if resigning fails, since the next pass depends on no field
        // editing.
        ASSERT_TRUE(field->resignFirstResponder());
        testsupport::advance(1);
    }
}

TEST_F(PresentationTest, AWholeFlowClosesWithTheFlowThatPresentedItOrAloneWhenNoneDid) {
    for (const bool openedFromAnotherFlow : {true, false}) {
        SCOPED_TRACE(openedFromAnotherFlow ? "opened from another flow" : "opened from the root");
        auto lower = screen("Lower");
        std::shared_ptr<kit::ViewController> presenter = root;
        if (openedFromAnotherFlow) {
            root->presentViewController(lower, false);
            // When the flow is opened from another flow, Lower presents it, so closing the whole
            // flow must close Lower as well.
            presenter = lower;
        }
        auto last = screen("Last");
        auto flow = kit::makeShared<kit::NavigationController>(screen("First"));
        presenter->presentViewController(flow, false);
        flow->pushViewController(last, false);
        testsupport::advance(1);

        // The call is made on the flow's pushed second screen, not on the flow. Afterwards neither
        // root nor Lower presents anything, and the flow has no presenter.
        kit::dismissWholeFlow(*last, true);
        testsupport::advance(1);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_EQ(lower->presentedViewController(), nullptr);
        EXPECT_EQ(flow->presentingViewController(), nullptr);
    }
}
