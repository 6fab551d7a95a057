// The order in which screens hear about appearing and disappearing, one row per operation.
#include "RecordingScreens.h"
#include "support/TestSupport.h"

#include "kit/ui/Window.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace {

// Written into the log where a test lets virtual time run: calls after it came after the slide.
const QString kTimePasses = QStringLiteral("(time passes)");

/// A window whose root is a navigation controller with a recording delegate, and recording
/// screens made on demand.
struct Stage {
    // The recording screens, the navigation delegate and the dialog transition all write here, so
    // one list shows their calls interleaved in the order they happen.
    QStringList log;
    std::unique_ptr<kit::Window> window = std::make_unique<kit::Window>();
    std::shared_ptr<RecordingNavigationDelegate> navigationDelegate =
        std::make_shared<RecordingNavigationDelegate>(log);
    // Null until showStack, or a test, makes it.
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<RecordingDialogTransition> dialogTransition =
        std::make_shared<RecordingDialogTransition>(log);

    std::shared_ptr<RecordingScreen> screen(const QString& name) {
        return kit::makeShared<RecordingScreen>(name, log);
    }

    /// Shows the stack of `screens` (bottom first) in the window, then clears the log.
    void showStack(const std::vector<std::shared_ptr<RecordingScreen>>& screens) {
        // The first screen is the controller's root. The others are pushed without animation, so
        // no time needs to pass, and the log is then cleared so that a row records only its own
        // operation.
        navigation = kit::makeShared<kit::NavigationController>(screens.front());
        navigation->setDelegate(navigationDelegate);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        for (std::size_t i = 1; i < screens.size(); ++i) {
            navigation->pushViewController(screens[i], false);
        }
        log.clear();
    }

    std::function<void()> logCompletion() {
        return [this] { log << QStringLiteral("completion"); };
    }

    // Writes the marker before virtual time runs. Each row expects its did-calls and completions
    // to follow the marker, so those calls must not have run synchronously.
    void letTimePass() {
        log << kTimePasses;
        testsupport::advance(1);
    }
};

struct Row {
    const char* name;
    std::function<void(Stage&)> act;
    QStringList expected;
};

// Lets gtest print a row by its name rather than by the bytes of its std::function.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class AppearanceOrder : public testing::TestWithParam<Row> {};

TEST_P(AppearanceOrder, CallsInOrder) {
    // A new Stage for each row, so no log, window or navigation carries over from one row to the
    // next.
    Stage stage;
    GetParam().act(stage);
    EXPECT_EQ(stage.log, GetParam().expected);
}

const Row kRows[] = {
    {"PushBOverA",
     [](Stage& s) {
         s.showStack({s.screen("A")});
         // B loads as it is pushed. The delegate's willShow and both will-calls come before the
         // slide, and the did-calls and didShow come after it.
         s.navigation->pushViewController(s.screen("B"), true);
         s.letTimePass();
     },
     {"B.viewDidLoad", "willShow(B)", "A.viewWillDisappear", "B.viewWillAppear", kTimePasses,
      "A.viewDidDisappear", "B.viewDidAppear", "didShow(B)"}},
    {"PopBBackToA",
     [](Stage& s) {
         s.showStack({s.screen("A"), s.screen("B")});
         s.navigation->popViewControllerAnimated(true);
         s.letTimePass();
     },
     {"willShow(A)", "B.viewWillDisappear", "A.viewWillAppear", kTimePasses, "B.viewDidDisappear",
      "A.viewDidAppear", "didShow(A)"}},
    {"PopToRootSkipsTheMiddle",
     [](Stage& s) {
         s.showStack({s.screen("R"), s.screen("X"), s.screen("Y")});
         // The middle screen X gets no calls at all; only the top Y and the root R hear about the
         // pop.
         s.navigation->popToRootViewControllerAnimated(true);
         s.letTimePass();
     },
     {"willShow(R)", "Y.viewWillDisappear", "R.viewWillAppear", kTimePasses, "Y.viewDidDisappear",
      "R.viewDidAppear", "didShow(R)"}},
    {"FullScreenPresent",
     [](Stage& s) {
         auto a = s.screen("A");
         s.showStack({a});
         a->presentViewController(s.screen("P"), true, s.logCompletion());
         s.letTimePass();
     },
     {"P.viewDidLoad", "A.viewWillDisappear", "P.viewWillAppear", kTimePasses, "A.viewDidDisappear",
      "P.viewDidAppear", "completion"}},
    {"FullScreenDismiss",
     [](Stage& s) {
         auto a = s.screen("A");
         s.showStack({a});
         auto p = s.screen("P");
         // Presented without animation, then the log is cleared, so only the dismissal's calls are
         // recorded.
         a->presentViewController(p, false);
         s.log.clear();
         p->dismissViewController(true, s.logCompletion());
         s.letTimePass();
     },
     {"P.viewWillDisappear", "A.viewWillAppear", kTimePasses, "P.viewDidDisappear", "A.viewDidAppear",
      "completion"}},
    {"CustomPresent",
     [](Stage& s) {
         auto a = s.screen("A");
         s.showStack({a});
         auto p = s.screen("P");
         p->setModalPresentationStyle(kit::ViewController::ModalPresentationStyle::Custom);
         p->setTransitioningDelegate(s.dialogTransition);
         // With the custom style, A gets no disappearance calls. The animator runs before time
         // passes, and completeTransition comes after it.
         a->presentViewController(p, true, s.logCompletion());
         s.letTimePass();
     },
     {"P.viewDidLoad", "P.viewWillAppear", "animator", kTimePasses, "completeTransition", "P.viewDidAppear",
      "completion"}},
    {"CustomDismiss",
     [](Stage& s) {
         auto a = s.screen("A");
         s.showStack({a});
         auto p = s.screen("P");
         p->setModalPresentationStyle(kit::ViewController::ModalPresentationStyle::Custom);
         p->setTransitioningDelegate(s.dialogTransition);
         a->presentViewController(p, true);
         testsupport::advance(1);
         s.log.clear();
         // On a custom dismissal, A's appearance calls come only after the completion.
         p->dismissViewController(true, s.logCompletion());
         s.letTimePass();
     },
     {"P.viewWillDisappear", "animator", kTimePasses, "completeTransition", "P.viewDidDisappear",
      "completion", "A.viewWillAppear", "A.viewDidAppear"}},
    {"CustomPresentUnanimated",
     [](Stage& s) {
         auto a = s.screen("A");
         s.showStack({a});
         auto p = s.screen("P");
         p->setModalPresentationStyle(kit::ViewController::ModalPresentationStyle::Custom);
         p->setTransitioningDelegate(s.dialogTransition);
         // Without animation, the same calls as the animated row run synchronously inside
         // presentViewController, with no marker between them.
         a->presentViewController(p, false, s.logCompletion());
     },
     {"P.viewDidLoad", "P.viewWillAppear", "animator", "completeTransition", "P.viewDidAppear",
      "completion"}},
    {"CustomDismissUnanimated",
     [](Stage& s) {
         auto a = s.screen("A");
         s.showStack({a});
         auto p = s.screen("P");
         p->setModalPresentationStyle(kit::ViewController::ModalPresentationStyle::Custom);
         p->setTransitioningDelegate(s.dialogTransition);
         a->presentViewController(p, true);
         testsupport::advance(1);
         s.log.clear();
         p->dismissViewController(false, s.logCompletion());
     },
     {"P.viewWillDisappear", "animator", "completeTransition", "P.viewDidDisappear", "completion",
      "A.viewWillAppear", "A.viewDidAppear"}},
};

// Names each instance after its row.
INSTANTIATE_TEST_SUITE_P(Table, AppearanceOrder, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

TEST(AppearanceOrderOnShow, TheStackAppearsWithTheWindowAndTheDelegateHearsOfItsRoot) {
    Stage stage;
    auto a = stage.screen("A");
    stage.navigation = kit::makeShared<kit::NavigationController>(a);
    stage.navigation->setDelegate(stage.navigationDelegate);
    // Setting the root loads A and nothing more. The appearance calls and the delegate's calls
    // come only when the window is made key and visible.
    stage.window->setRootViewController(stage.navigation);
    EXPECT_EQ(stage.log, QStringList({"A.viewDidLoad"}));

    stage.window->makeKeyAndVisible();
    EXPECT_EQ(stage.log, QStringList({"A.viewDidLoad", "willShow(A)", "A.viewWillAppear", "A.viewDidAppear",
                                      "didShow(A)"}));
}

} // namespace
