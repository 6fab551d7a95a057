/*
 * Exercises the branded text inputs inside a shown window: ORVTextField's floating placeholder,
 * validation, delegate callbacks, clear-button room and error shake, the simple field's insets,
 * text views built from a layout, and the e-mail cell. The fixture sets a TestBrand as library
 * delegate, registers the styled classes so the layout loader can build them, and makes one field
 * with a Watcher as its delegate. The Watcher records each proposed range and each resulting text.
 * Fields made inside a test are parented to the same window.
 */
#include "core/OrvantaLibrary.h"
#include "kit/scroll/Finger.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/WidgetTranslation.h"
#include "kit/ui/layout/LayoutLoader.h"
#include "kit/ui/text/TextViewDelegate.h"
#include "support/TestSupport.h"
#include "ui/ORVStyledControls.h"
#include "ui/controls/StyledControlsTest.h"
#include "ui/text/ORVSimpleTextField.h"
#include "ui/text/ORVTableViewCellWithTextField.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextFieldDelegate.h"
#include "ui/text/ORVTextView.h"
#include "ui/text/ORVTextViewBoxed.h"
#include "ui/text/ORVTextViewWithoutSelection.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Accepts every change and logs it; allowBegin lets a test refuse focus.
class Watcher : public ORVTextFieldDelegate {
public:
    bool textFieldShouldBeginEditing(kit::TextField&) override { return allowBegin; }
    bool textFieldShouldChangeCharactersInRange(kit::TextField&, kit::TextRange range,
                                                const QString& replacement) override {
        // Each proposed edit is logged as location+length:replacement; typing B after A gives
        // "1+0:B".
        changes << QStringLiteral("%1+%2:%3").arg(range.location).arg(range.length).arg(replacement);
        return true;
    }
    // Logs the field's whole text after each accepted change.
    void textFieldDidChange(ORVTextField& field) override { didChange << field.text(); }

    bool allowBegin = true;
    QStringList changes;
    QStringList didChange;
};

class TextInputsTest : public testing::Test {
protected:
    void SetUp() override {
        // The brand is set before any control is made, so controls built afterwards use its
        // colours.
        OrvantaLibrary::library().setLibraryDelegate(brand);
        // Without this registration the layout test could not build ORVTextViewBoxed and
        // ORVTextView from their class names.
        ORVStyledControls::registerLayoutClasses();
        field = new ORVTextField(&window);
        // The x of 16 is the position the error test expects the field to return to after shaking.
        field->initWithFrame(QRect(16, 100, 343, 44));
        field->setPlaceholder(QStringLiteral("Company"));
        field->setDelegate(watcher);
        window.show();
    }

    // Asks the field for its text rectangle in its own bounds, so the top can be compared with the
    // floating label's room.
    QRectF textRect() const { return field->textRectForBounds(QRectF(field->rect())); }

    std::shared_ptr<styledtest::TestBrand> brand = std::make_shared<styledtest::TestBrand>();
    kit::Window window;
    // The cell test compares the cell field's delegate with this same pointer.
    std::shared_ptr<Watcher> watcher = std::make_shared<Watcher>();
    // Owned by the window, its parent.
    ORVTextField* field = nullptr;
};

TEST_F(TextInputsTest, FloatingLabelFollowsFocusAndText) {
    struct Step {
        const char* name;
        std::function<void()> act;
        bool up;
    };
    // Steps run in order on the same field, so each starts from the state the previous one left.
    // The label rises when the field has focus or holds text, and stays down when focus is refused
    // on an empty field.
    const std::vector<Step> steps = {
        {"at first", [] {}, false},
        {"focused", [&] { ASSERT_TRUE(field->becomeFirstResponder()); }, true},
        {"resigned empty", [&] { ASSERT_TRUE(field->resignFirstResponder()); }, false},
        {"text set", [&] { field->setText(QStringLiteral("Taxi AB")); }, true},
        {"focused and resigned with text",
         [&] {
             // The return values are not checked here; only the resulting label state matters.
             field->becomeFirstResponder();
             field->resignFirstResponder();
         },
         true},
        {"text set empty", [&] { field->setText(QString()); }, false},
        {"refused focus with empty text",
         [&] {
             // Set only in the last step, so no earlier step is affected.
             watcher->allowBegin = false;
             EXPECT_FALSE(field->becomeFirstResponder());
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // Four views of one state must agree: the flag, the top label shown, the main label
        // hidden, and the text pushed below kFloatingLabelRoom.
        EXPECT_EQ(field->isPlaceholderTopEnabled(), step.up);
        EXPECT_EQ(field->placeholderLabelTop()->isVisibleTo(field), step.up);
        EXPECT_EQ(field->placeholderLabelMain()->isVisibleTo(field), !step.up);
        EXPECT_EQ(textRect().top() >= ORVTextField::kFloatingLabelRoom, step.up) << "text under the label";
    }
    EXPECT_EQ(field->placeholderLabelTop()->text(), "Company");
    // The native placeholder stays empty, so only the field's own labels draw the hint.
    EXPECT_TRUE(field->kit::TextField::placeholder().isEmpty()) << "the platform placeholder stays empty";
}

TEST_F(TextInputsTest, TextWithoutPlaceholderLeavesTheLabelAlone) {
    auto* bare = new ORVTextField(&window);
    bare->initWithFrame(QRect(0, 0, 200, 44));
    // With no placeholder set, text alone does not turn on the floating label.
    bare->setText(QStringLiteral("x"));
    EXPECT_FALSE(bare->isPlaceholderTopEnabled());
}

TEST_F(TextInputsTest, FieldMadeWithInitHasTheDefaultFontAndEmptyLabels) {
    auto* made = new ORVTextField(&window);
    // init() without a frame leaves zero-width labels; the top label still has its 16-point
    // height, and the field is required by default.
    made->init();
    EXPECT_EQ(made->font().pixelSize(), 15);
    EXPECT_EQ(made->placeholderLabelTop()->geometry(), QRect(0, 0, 0, 16));
    EXPECT_EQ(made->placeholderLabelMain()->width(), 0);
    EXPECT_TRUE(made->isRequired());
}

TEST_F(TextInputsTest, PlaceholderLabelsFollowTheFieldWhenALayoutSizesItLater) {
    auto* later = new ORVTextField(&window);
    later->initWithFrame(QRect(0, 0, 100, 52));
    later->setPlaceholder(QStringLiteral("First and last name"));
    later->show();
    // Resizing after show must carry both labels: the main label fills 311 x 52, and the top label
    // lies 9 down, 16 high, at full width.
    later->resize(311, 52);
    EXPECT_EQ(later->placeholderLabelMain()->geometry(), QRect(0, 0, 311, 52));
    EXPECT_EQ(later->placeholderLabelTop()->geometry(), QRect(0, 9, 311, 16));
}

TEST_F(TextInputsTest, ValidateCountsSpacesAndHonoursTheRequiredFlag) {
    struct Case {
        QString text;
        bool required;
        bool valid;
    };
    for (const Case& c :
         std::vector<Case>{{"", true, false}, {"", false, true}, {" ", true, true}, {"a", true, true}}) {
        SCOPED_TRACE(c.text.toStdString() + (c.required ? " required" : " optional"));
        field->setRequired(c.required);
        field->setText(c.text);
        EXPECT_EQ(field->validate(), c.valid);
    }
}

TEST_F(TextInputsTest, EditsReachTheDelegateAsRangesAndThenAsChanges) {
    ASSERT_TRUE(field->becomeFirstResponder());
    // Typing A then B logs "0+0:A" and "1+0:B".
    QTest::keyClicks(field, "AB");
    // The clipboard is cleared at the end so later tests do not see "cd".
    QApplication::clipboard()->setText(QStringLiteral("cd"));
    // Range {1, 1} selects the B, so pasting gives "1+1:cd" and the text "Acd".
    field->setSelectedRange({1, 1});
    QTest::keySequence(field, QKeySequence::Paste);
    auto* clear = field->findChild<QWidget*>("clearButton");
    ASSERT_TRUE(clear && clear->isVisible()) << "the clear button shows while editing";
    // Tapping the clear button replaces all three characters with nothing, logged as "0+3:".
    finger::tap(*field->window(), finger::centreOf(*clear));

    EXPECT_EQ(watcher->changes, QStringList({"0+0:A", "1+0:B", "1+1:cd", "0+3:"}));
    EXPECT_EQ(watcher->didChange, QStringList({"A", "AB", "Acd", ""}));
    QApplication::clipboard()->clear();
}

// A text longer than its field ends before the clear button (as wide as the number field beside
// the calling code on the smallest phone), also where the field gives its text a rectangle of its
// own while editing.
TEST_F(TextInputsTest, ALongTextStopsBeforeTheClearButton) {
    // Runs with and without the floating label, because the field lays out its text rectangle
    // differently in each mode.
    for (const bool floatingLabel : {false, true}) {
        SCOPED_TRACE(floatingLabel ? "floating label" : "plain");
        field->placeholderTopEnabled(floatingLabel);
        field->setGeometry(16, 100, 170, 44);
        ASSERT_TRUE(field->becomeFirstResponder());
        // Twenty digits overflow the 170-point field; the cursor is then put after the last one.
        field->setText(QStringLiteral("07012345678901234567"));
        field->setSelectedRange({20, 0});
        // Lets pending layout run so the clear button and the cursor rectangle are in place.
        testsupport::processEvents();
        auto* clear = field->findChild<QWidget*>("clearButton");
        ASSERT_TRUE(clear && clear->isVisible());
        const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_LE(cursor.right(), clear->geometry().left())
            << "the text's end at " << cursor.right() << ", the button from " << clear->geometry().left();
        // Resigning lets the next pass begin editing afresh.
        field->resignFirstResponder();
    }
}

TEST_F(TextInputsTest, ErrorColoursShakeAndClear) {
    const QColor dark = brand->textColorDark();
    const QColor light = brand->textColorLight();
    const QColor error = brand->alertHeaderBackgroundColorError();

    // Called with no error shown, it must leave the dark text colour as it is.
    field->clearError();
    EXPECT_EQ(field->textColor(), dark) << "clearing without an error changes nothing";

    field->displayErrorAndBecomeFirstResponder();
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isDisplayingError());
    EXPECT_EQ(field->textColor(), error);
    EXPECT_EQ(field->placeholderLabelTop()->textColor(), error);
    EXPECT_EQ(field->placeholderLabelMain()->textColor(), error);
    // Shortly after the error starts, the field's translated x differs from 16. After a further
    // advance of 1 it stands at 16 again.
    testsupport::advance(0.05);
    EXPECT_NE(kit::WidgetTranslation::translation(field).x() + field->x(), 16) << "shaking";
    testsupport::advance(1);
    EXPECT_EQ(field->x(), 16);

    field->clearError();
    EXPECT_FALSE(field->isDisplayingError());
    EXPECT_EQ(field->textColor(), dark);
    // After clearing, the top label returns to the light colour, not the dark text colour.
    EXPECT_EQ(field->placeholderLabelTop()->textColor(), light);
}

TEST_F(TextInputsTest, SimpleFieldKeepsSixteenPointsEitherSide) {
    auto* simple = new ORVSimpleTextField(&window);
    simple->initWithFrame(QRect(0, 0, 200, 44));
    // The platform rectangle spans all 200 points; the override takes 16 from each side, leaving
    // 200 - 32 = 168, both for display and while editing.
    const QRectF platform = simple->kit::TextField::textRectForBounds(QRectF(0, 0, 200, 44));
    ASSERT_EQ(platform.width(), 200);
    EXPECT_EQ(simple->textRectForBounds(QRectF(0, 0, 200, 44)), QRectF(16, 0, 168, 44));
    EXPECT_EQ(simple->editingRectForBounds(QRectF(0, 0, 200, 44)), QRectF(16, 0, 168, 44));
    EXPECT_EQ(simple->returnKeyType(), kit::TextInputTraits::ReturnKeyType::Done);
}

TEST_F(TextInputsTest, TextViewsFromLayoutsTurnTheirTextIntoThePlaceholder) {
    // Each view's plainText property is expected to become its placeholder and leave its text
    // empty.
    const QByteArray resource = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="kit::View" name="root">
  <property name="geometry"><rect><x>0</x><y>0</y><width>375</width><height>667</height></rect></property>
  <widget class="ORVTextViewBoxed" name="boxed">
   <property name="geometry"><rect><x>16</x><y>20</y><width>343</width><height>100</height></rect></property>
   <property name="plainText"><string>Message</string></property>
  </widget>
  <widget class="ORVTextView" name="hinted">
   <property name="geometry"><rect><x>16</x><y>140</y><width>343</width><height>100</height></rect></property>
   <property name="plainText"><string>Comment</string></property>
  </widget>
 </widget>
</ui>
)";
    kit::LoadedLayout layout = kit::LayoutLoader::loadFromData(resource, QStringLiteral("Inputs"));
    auto* boxed = layout.view()->findChild<ORVTextViewBoxed*>("boxed");
    auto* hinted = layout.view()->findChild<ORVTextView*>("hinted");
    ASSERT_TRUE(boxed && hinted);
    EXPECT_TRUE(boxed->text().isEmpty());
    EXPECT_EQ(boxed->placeholderLabel()->text(), "Message");
    EXPECT_TRUE(hinted->text().isEmpty());
    EXPECT_EQ(hinted->placeholder(), "Comment");
    // The view moves one point left and grows one point, so its right edge stays at 16 + 343 = 15
    // + 344 = 359.
    EXPECT_EQ(hinted->geometry(), QRect(15, 140, 344, 100)) << "one point left, right edge kept";

    hinted->setText(QStringLiteral("Late"));
    // Text set after loading raises the hint, as it does for the text field.
    EXPECT_TRUE(hinted->isHintEnabled());
    boxed->setText(QStringLiteral("Hello"));
    // The boxed placeholder hides while there is text and shows again when the text is emptied.
    EXPECT_FALSE(boxed->placeholderLabel()->isVisibleTo(boxed));
    boxed->setText(QString());
    EXPECT_TRUE(boxed->placeholderLabel()->isVisibleTo(boxed));
}

TEST_F(TextInputsTest, TheBoxedPlaceholderKeepsTheBoxsWidthWhenALayoutNarrowsIt) {
    auto* boxed = new ORVTextViewBoxed(&window);
    boxed->setGeometry(16, 20, 343, 80);
    // The placeholder is made at the box's width of 343; a later resize to 288 keeps its origin
    // and height and narrows only its width.
    boxed->awakeFromNib();
    boxed->show();
    const QRect made = boxed->placeholderLabel()->geometry();
    EXPECT_EQ(made.width(), 343);
    boxed->resize(288, 80);
    EXPECT_EQ(boxed->placeholderLabel()->geometry(), QRect(made.topLeft(), QSize(288, made.height())));
}

TEST_F(TextInputsTest, ATextViewThatRefusesFocusLeavesItsHintDown) {
    struct Refusing : kit::TextViewDelegate {
        bool textViewShouldBeginEditing(kit::TextView&) override { return false; }
    };
    auto refusing = std::make_shared<Refusing>();
    auto* view = new ORVTextView(&window);
    // Empty text, "Comment" as the hint, a default font and the refusing delegate.
    view->initWithFrame(QRect(16, 300, 343, 100), QString(), QStringLiteral("Comment"), QFont(), refusing);
    view->show();
    ASSERT_FALSE(view->isHintEnabled());

    EXPECT_FALSE(view->becomeFirstResponder());
    // A refused focus leaves the hint down and its top label hidden.
    EXPECT_FALSE(view->isHintEnabled());
    EXPECT_FALSE(view->hintTopLabel()->isVisibleTo(view));
}

TEST_F(TextInputsTest, ViewWithoutSelectionNeverTakesFocus) {
    auto* view = new ORVTextViewWithoutSelection(&window);
    view->setText(QStringLiteral("Terms"));
    view->show();
    EXPECT_FALSE(view->becomeFirstResponder());
}

TEST_F(TextInputsTest, CellInsetsItsFieldAndForwardsTheHint) {
    std::unique_ptr<ORVTableViewCellWithTextField> cell(
        ORVTableViewCellWithTextField::cellWithEmailTextFieldWithWidth(320, 8, watcher,
                                                                       QStringLiteral("E-mail")));
    // Width 320 and 8 give the field x 24 and width 272, leaving 24 points on each side (320 - 48
    // = 272).
    EXPECT_EQ(cell->textField()->geometry(), QRect(24, 0, 272, 44));
    EXPECT_EQ(cell->textField()->placeholder(), "E-mail");
    EXPECT_EQ(cell->textField()->delegate(), watcher);
    EXPECT_EQ(cell->selectionStyle(), kit::TableViewCell::SelectionStyle::None);
    // The cell's static height matches its field's 44 points.
    EXPECT_EQ(ORVTableViewCellWithTextField::height(), 44);
}

} // namespace
