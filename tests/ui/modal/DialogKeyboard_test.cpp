/*
 * Tests that a presented dialog lifts its box so the box stands on the keyboard while a field
 * inside it is edited, and lowers the box when editing ends. Each of the two dialogs builds its
 * view in viewDidLoad: a stretch on top and a box at the foot. One box holds a single field, which
 * can sit in a keyboard-avoiding scroll view. The other box stacks a field over two buttons. Each
 * test presents a dialog in a ScreenInWindow, advances the test clock past the slide, focuses the
 * field and advances past the keyboard animation. It then compares window coordinates of the box
 * and buttons with the shared keyboard's frame.
 */
#include "ModalTesting.h"
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "ui/modal/ORVModalViewController.h"
#include "ui/modal/ORVModalViewControllerAnimatedTransitioning.h"

#include "kit/ui/StatusBar.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/scroll/KeyboardAvoidingScrollView.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/TextField.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace modaltest;

namespace {

/// A dialog laid out like the real ones: room above, a box with a field at the foot. With
/// `inScrollView` the field lies in a keyboard-avoiding scroll view inside the box, as in the
/// dialogs built on a table.
class FieldDialog : public ORVModalViewController {
    Q_OBJECT
public:
    /// The scroll view is made before the dialog's view loads, as a loaded layout's are: it
    /// starts observing the keyboard before anything the dialog's view sets up.
    explicit FieldDialog(bool inScrollView = false)
        : scrollView(inScrollView ? new kit::KeyboardAvoidingScrollView : nullptr) {}

    // box and field are set in viewDidLoad and stay null until the view loads; they then belong to
    // the view through their Qt parents.
    kit::View* box = nullptr;
    // Null unless built with inScrollView; it is made without a parent and gets the box as its
    // parent only when the view loads.
    kit::KeyboardAvoidingScrollView* scrollView = nullptr;
    kit::TextField* field = nullptr;

protected:
    // A stretch sits above a box of fixed height 160, and the layout has no margins, so the box
    // rests at the very foot of the view; the first test checks that its bottom meets the window's
    // bottom.
    void viewDidLoad() override {
        ORVModalViewController::viewDidLoad();
        auto* layout = new QVBoxLayout(view());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch(1);
        box = new kit::View;
        box->setFixedHeight(160);
        QWidget* fieldParent = box;
        // In the scroll case the field goes into the scroll view's content view rather than
        // straight into the box. The scroll view needs hand-set geometry because the box has no
        // layout of its own.
        if (scrollView) {
            scrollView->setParent(box);
            scrollView->setGeometry(0, 0, 375, 160);
            scrollView->show();
            fieldParent = scrollView->contentView();
        }
        field = new kit::TextField(fieldParent);
        // Placed by hand at y 100 with height 44, so the field ends at 144, inside the box's 160.
        field->setGeometry(16, 100, 300, 44);
        layout->addWidget(box);
    }
};

/// A dialog whose box, a field over a column of two buttons, is too tall for the room between the
/// status bar and the keyboard of the smallest phone, unless its buttons stand side by side.
class TallDialog : public ORVModalViewController {
    Q_OBJECT
public:
    kit::View* box = nullptr;
    kit::TextField* field = nullptr;
    kit::Button* confirm = nullptr;
    kit::Button* cancel = nullptr;

protected:
    // The box's layout has no margins or spacing, so stacked its minimum height is the field's 150
    // plus the column's 50 + 8 + 44, 252 in all.
    void viewDidLoad() override {
        ORVModalViewController::viewDidLoad();
        auto* layout = new QVBoxLayout(view());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch(1);
        box = new kit::View;
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(0);
        field = new kit::TextField;
        field->setFixedHeight(150);
        boxLayout->addWidget(field);
        auto* column = new QVBoxLayout;
        column->setObjectName(QStringLiteral("buttonColumn"));
        column->setSpacing(8);
        confirm = new kit::Button;
        confirm->setMinimumHeight(50);
        cancel = new kit::Button;
        cancel->setMinimumHeight(44);
        column->addWidget(confirm);
        column->addWidget(cancel);
        boxLayout->addLayout(column);
        layout->addWidget(box);
    }
};

// Maps the widget's top-left corner into its window and keeps its size, so rectangles of widgets
// with different parents can be compared.
QRect inWindow(QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// Maps the point (0, height) into the window, which gives the y one past the widget's last row.
// This can be compared directly with a keyboard frame's top or the window's height; a box at y 200
// with height 160 gives 360.
int bottomInWindow(QWidget* widget) {
    return widget->mapTo(widget->window(), QPoint(0, widget->height())).y();
}

// The slide's duration plus 0.05, so an advance by it ends with the slide finished.
constexpr double kPastTheTransition = ORVModalViewControllerAnimatedTransitioning::kTransitionDuration + 0.05;

} // namespace

// The keyboard's top is read right after focusing and must lie above the resting bottom, so the
// later equality shows that the box really moved. After resigning, the box must return to that
// same resting bottom.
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

// Focuses the field while the dialog is only a third of the way into its slide, then checks only
// where the box ends: with its bottom on the keyboard's top.
TEST(DialogKeyboard, AFieldFocusedWhileTheDialogSlidesUpLiftsTheBoxToTheKeyboardOnce) {
    ScreenInWindow shown;
    auto dialog = kit::makeShared<FieldDialog>();
    shown.navigation->presentViewController(dialog, true);
    testsupport::advance(ORVModalViewControllerAnimatedTransitioning::kTransitionDuration / 3);
    ASSERT_TRUE(dialog->field->becomeFirstResponder());
    testsupport::advance(kPastTheTransition);
    EXPECT_EQ(bottomInWindow(dialog->box), kit::Keyboard::sharedKeyboard().frame().top());
}

// With the field inside the scroll view, the box still ends on the keyboard, and the scroll view's
// bottom inset stays 0: it adds no room of its own for the keyboard.
TEST(DialogKeyboard, AKeyboardAvoidingScrollViewInTheBoxFindsItLiftedAndAddsNoRoom) {
    ScreenInWindow shown;
    auto dialog = kit::makeShared<FieldDialog>(true);
    shown.navigation->presentViewController(dialog, true);
    testsupport::advance(kPastTheTransition);
    ASSERT_TRUE(dialog->field->becomeFirstResponder());
    testsupport::advance(kit::Keyboard::kAnimationDuration + 0.05);
    EXPECT_EQ(bottomInWindow(dialog->box), kit::Keyboard::sharedKeyboard().frame().top());
    EXPECT_EQ(dialog->scrollView->contentInset().bottom(), 0) << "the scroll view found the box lifted";
}

TEST(DialogKeyboard, ABoxTallerThanTheRoomStaysBelowTheStatusBarWithItsButtonsSideBySide) {
    // The 320x480 profile holds only while this scope object lives, that is, for this test.
    testsupport::ProfileScope smallest("320x480");
    ScreenInWindow shown;
    auto dialog = kit::makeShared<TallDialog>();
    shown.navigation->presentViewController(dialog, true);
    testsupport::advance(kPastTheTransition);
    // At rest the cancel button's top lies below the confirm button's bottom, so the buttons are
    // stacked.
    ASSERT_GT(inWindow(dialog->cancel).top(), inWindow(dialog->confirm).bottom());

    ASSERT_TRUE(dialog->field->becomeFirstResponder());
    testsupport::advance(kit::Keyboard::kAnimationDuration + 0.05);
    const QRect box = inWindow(dialog->box);
    // The lifted box may not reach above the status bar's height.
    EXPECT_GE(box.top(), kit::StatusBar::kHeight);
    // QRect::bottom() is the last row, top + height - 1, so adding 1 gives the y just past the
    // box, the same measure that bottomInWindow takes.
    EXPECT_EQ(box.bottom() + 1, kit::Keyboard::sharedKeyboard().frame().top());
    const QRect confirm = inWindow(dialog->confirm);
    const QRect cancel = inWindow(dialog->cancel);
    // Side by side, both buttons stay inside the box, with cancel left of confirm and the two of
    // equal width.
    EXPECT_TRUE(box.contains(confirm));
    EXPECT_TRUE(box.contains(cancel));
    EXPECT_LT(cancel.right(), confirm.left()) << "cancel on the left, confirm on the right";
    EXPECT_EQ(cancel.width(), confirm.width());

    dialog->field->resignFirstResponder();
    testsupport::advance(kit::Keyboard::kAnimationDuration + 0.05);
    // Once lowered, the box is back at the window's foot and the buttons are stacked again.
    EXPECT_EQ(bottomInWindow(dialog->box), shown.window.height());
    EXPECT_GT(inWindow(dialog->cancel).top(), inWindow(dialog->confirm).bottom()) << "back in their column";
}

#include "DialogKeyboard_test.moc"
