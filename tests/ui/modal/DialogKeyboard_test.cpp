#include "ModalTesting.h"
#include "support/TestSupport.h"

#include "ui/modal/ORVModalViewController.h"
#include "ui/modal/ORVModalViewControllerAnimatedTransitioning.h"

#include "kit/ui/controls/View.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/TextField.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace modaltest;

namespace {

/// A dialog laid out like the real ones: room above, a box with a field at the foot.
class FieldDialog : public ORVModalViewController {
    Q_OBJECT
public:
    kit::View* box = nullptr;
    kit::TextField* field = nullptr;

protected:
    void viewDidLoad() override {
        ORVModalViewController::viewDidLoad();
        auto* layout = new QVBoxLayout(view());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch(1);
        box = new kit::View;
        box->setFixedHeight(160);
        field = new kit::TextField(box);
        field->setGeometry(16, 100, 300, 44);
        layout->addWidget(box);
    }
};

int bottomInWindow(QWidget* widget) {
    return widget->mapTo(widget->window(), QPoint(0, widget->height())).y();
}

constexpr double kPastTheTransition = ORVModalViewControllerAnimatedTransitioning::kTransitionDuration + 0.05;

} // namespace

TEST(DialogKeyboard, ADialogsBoxStandsOnTheKeyboardWhileItsFieldIsEditedAndGoesBackAfter) {
    ScreenInWindow shown;
    auto dialog = kit::makeShared<FieldDialog>();
    shown.navigation->presentViewController(dialog, true);
    testsupport::advance(kPastTheTransition);
    const int restingBottom = bottomInWindow(dialog->box);
    ASSERT_EQ(restingBottom, shown.window.height());

    ASSERT_TRUE(dialog->field->becomeFirstResponder());
    const int keyboardTop = kit::Keyboard::sharedKeyboard().frame().top();
    ASSERT_LT(keyboardTop, restingBottom);
    testsupport::advance(kit::Keyboard::kAnimationDuration + 0.05);
    EXPECT_EQ(bottomInWindow(dialog->box), keyboardTop);

    dialog->field->resignFirstResponder();
    testsupport::advance(kit::Keyboard::kAnimationDuration + 0.05);
    EXPECT_EQ(bottomInWindow(dialog->box), restingBottom);
}

#include "DialogKeyboard_test.moc"
