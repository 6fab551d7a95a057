/*
 * Tests the text-and-action dialog: its title, its localized cancel text and its attributed
 * description, and what its confirm, cancel and outside tap tell a delegate. RecordingDelegate
 * logs each call along with whether the navigation controller still presents a dialog at that
 * moment. That shows whether the delegate hears before the slide down. Each test presents the
 * dialog through the fixture and advances past the transition before checking.
 */
#include "ModalTesting.h"
#include "support/TestSupport.h"

#include "../base/BaseScreenTesting.h"
#include "core/ORVLocalization.h"
#include "ui/ORVStyledControls.h"
#include "ui/modal/ORVModalViewControllerAnimatedTransitioning.h"
#include "ui/modal/ORVTextAndActionButtonModalViewController.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace modaltest;

namespace {

constexpr double kPastTheTransition = ORVModalViewControllerAnimatedTransitioning::kTransitionDuration + 0.05;

/// Records what it hears and whether the dialog was still up at that moment.
class RecordingDelegate : public ORVTextAndActionButtonModalViewControllerDelegate {
public:
    // Holds a reference to the navigation controller; the fixture declares `shown` before
    // `delegate`, so the controller outlives it.
    explicit RecordingDelegate(kit::NavigationController& navigation) : m_navigation(navigation) {}
    void didConfirmAction() override { heard.push_back(stillUp() ? "confirm while up" : "confirm"); }
    void didCancelAction() override { heard.push_back(stillUp() ? "cancel while up" : "cancel"); }
    std::vector<std::string> heard;

private:
    // True while the navigation controller presents anything at all.
    bool stillUp() const { return m_navigation.presentedViewController() != nullptr; }
    kit::NavigationController& m_navigation;
};

class TextAndActionDialogTest : public testing::Test {
protected:
    TextAndActionDialogTest() {
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
        // Built in the constructor's body, after `shown` exists, because it needs that window's
        // navigation controller.
        delegate = std::make_shared<RecordingDelegate>(*shown.navigation);
    }

    std::shared_ptr<ORVTextAndActionButtonModalViewController> presentDialog() {
        // Plain text followed by a bold part, so the description carries more than one run of
        // attributes.
        kit::AttributedString description(QStringLiteral("Call about order "));
        kit::TextAttributes bold;
        bold.font = QFont(QStringLiteral("Lato"), 15, QFont::Bold);
        description.append(QStringLiteral("1234"), bold);
        auto dialog =
            ORVTextAndActionButtonModalViewController::newTextAndActionButtonModalViewControllerWithDelegate(
                delegate, QStringLiteral("Customer service"), QStringLiteral("Call"), description);
        shown.navigation->presentViewController(dialog, true);
        testsupport::advance(kPastTheTransition);
        return dialog;
    }

    ScreenInWindow shown;
    std::shared_ptr<RecordingDelegate> delegate;
};

} // namespace

TEST_F(TextAndActionDialogTest, ShowsItsTextsWithTheCancelTitleOfTheCurrentLanguage) {
    auto dialog = presentDialog();
    EXPECT_EQ(dialog->titleLabel()->text(), "Customer service");
    EXPECT_EQ(dialog->cancelButton()->titleForState(kit::Control::Normal),
              ORVLocalization::sharedLocalization().getStringForKey("cancel").toUpper());
    // The label shows the same attributed text that the dialog holds.
    EXPECT_EQ(dialog->descriptionLabel()->attributedText(), dialog->attributedDescriptionText());
}

TEST_F(TextAndActionDialogTest, ButtonsTellTheDelegateWhileTheDialogIsUpThenCloseIt) {
    struct Case {
        const char* name;
        std::function<kit::Button*(ORVTextAndActionButtonModalViewController&)> button;
        const char* heard;
    };
    const Case cases[] = {
        {"confirm", [](auto& d) { return d.confirmButton(); }, "confirm while up"},
        {"cancel", [](auto& d) { return d.cancelButton(); }, "cancel while up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate->heard.clear();
        auto dialog = presentDialog();
        QTest::mouseClick(c.button(*dialog), Qt::LeftButton);
        testsupport::advance(kPastTheTransition);
        // Exactly one call, heard while the dialog was still up, and the dialog is gone
        // afterwards.
        EXPECT_EQ(delegate->heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(shown.navigation->presentedViewController(), nullptr);
    }
}

TEST_F(TextAndActionDialogTest, ATapOutsideOrAGoneDelegateOnlyCloses) {
    auto dialog = presentDialog();
    // Clicks the dismiss view at its own point (10, 10).
    QTest::mouseClick(dialog->dismissView(), Qt::LeftButton, {}, QPoint(10, 10));
    testsupport::advance(kPastTheTransition);
    EXPECT_EQ(shown.navigation->presentedViewController(), nullptr);
    EXPECT_TRUE(delegate->heard.empty()) << "a tap outside tells the delegate nothing";

    auto second = presentDialog();
    // The fixture drops its delegate before confirm is clicked; the test asks only that the dialog
    // still closes.
    delegate.reset();
    QTest::mouseClick(second->confirmButton(), Qt::LeftButton);
    testsupport::advance(kPastTheTransition);
    EXPECT_EQ(shown.navigation->presentedViewController(), nullptr);
}
