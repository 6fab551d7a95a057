/*
 * Tests the text field's contract with its delegate, using one recording delegate that two fields
 * in the same window share. The delegate logs each begin, end, clear and return question and
 * records every proposed change. It answers from two flags and a predicate that tests can replace.
 * Each test drives a field with synthesized keys, clicks, taps, clipboard, input-method or drag
 * events, then checks the text, the selection, the signals and the delegate's record. Edits only
 * land between becomeFirstResponder and resignFirstResponder, so the table-driven tests open and
 * close each case with those two calls.
 */
#include "kit/scroll/Finger.h"
#include "kit/ui/TextPrinter.h"
#include "support/MemoryPasteboard.h"
#include "support/TestSupport.h"

#include "kit/ui/Window.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/TextField.h"
#include "kit/ui/text/TextFieldDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

/// Writes down every question and answers them as told.
class FieldDelegate : public kit::TextFieldDelegate {
public:
    bool textFieldShouldBeginEditing(kit::TextField&) override {
        log << "shouldBegin";
        return allowBegin;
    }
    // The field's object name goes into the entry because both fields report to this one delegate;
    // only the did-begin and did-end entries say which field spoke.
    void textFieldDidBeginEditing(kit::TextField& field) override { log << "didBegin " + field.objectName(); }
    bool textFieldShouldEndEditing(kit::TextField&) override {
        log << "shouldEnd";
        return allowEnd;
    }
    void textFieldDidEndEditing(kit::TextField& field) override {
        log << "didEnd " + field.objectName();
        // The text is read when the end is reported, so a test can see what the field held after
        // its own end-of-editing handlers ran.
        textAtEnd = field.text();
    }
    bool textFieldShouldChangeCharactersInRange(kit::TextField&, kit::TextRange range,
                                                const QString& replacement) override {
        // The change is recorded before the answer is asked for, so refused changes show up in
        // `changes` too.
        changes.push_back({range, replacement});
        return allowChange(range, replacement);
    }
    bool textFieldShouldClear(kit::TextField&) override {
        log << "shouldClear";
        return true;
    }
    bool textFieldShouldReturn(kit::TextField&) override {
        log << "shouldReturn";
        return true;
    }

    struct Change {
        kit::TextRange range;
        QString replacement;
    };
    // One list in call order for both fields; tests compare it whole to pin down the order of the
    // questions.
    QStringList log;
    QString textAtEnd;
    std::vector<Change> changes;
    // allowBegin and allowEnd are read at each question, so a test can flip them between calls.
    bool allowBegin = true;
    bool allowEnd = true;
    // Accepts everything by default; a test that refuses keys swaps in its own predicate, and the
    // swap lasts for the rest of that test.
    std::function<bool(kit::TextRange, const QString&)> allowChange = [](kit::TextRange, const QString&) {
        return true;
    };
};

class TextFieldTest : public testing::Test {
protected:
    // The fields are added before the window is shown, so both are visible when the tests ask them
    // to become first responder.
    void SetUp() override {
        field = addField("name", 100);
        other = addField("other", 160);
        window.show();
    }

    // Fields are 44 high, so y values of 100 and 160 leave a gap, and a tap at the centre of one
    // never lands on the other.
    kit::TextField* addField(const QString& name, int y) {
        auto* made = new kit::TextField(&window);
        made->setObjectName(name);
        made->setGeometry(16, y, 343, 44);
        // Every field made here gets the same delegate, which is why the log has to name the
        // field.
        made->setDelegate(delegate);
        return made;
    }

    kit::Window window;
    std::shared_ptr<FieldDelegate> delegate = std::make_shared<FieldDelegate>();
    kit::TextField* field = nullptr;
    kit::TextField* other = nullptr;
};

// One row of an edit table. The text and a selection given as {location, length} are set, then the
// action runs. The row gives the range and replacement the delegate must be asked about and the
// text that must result once the change is accepted.
struct EditCase {
    const char* name;
    QString text;
    kit::TextRange selection;
    std::function<void(kit::TextField&)> action;
    kit::TextRange range;
    QString replacement;
    QString result;
};

// Keys, paste, cut and the clear button each reach the delegate as exactly one question, and the
// accepted edit leaves the cursor just after the replacement.
TEST_F(TextFieldTest, EveryEditIsPutToTheDelegateAsARangeAndAReplacement) {
    const std::vector<EditCase> cases = {
        {"typing at the end",
         "Kung",
         {4, 0},
         [](kit::TextField& f) { QTest::keyClick(&f, Qt::Key_S); },
         {4, 0},
         "s",
         "Kungs"},
        {"typing over a selection",
         "Kungsgatan",
         {0, 5},
         [](kit::TextField& f) { QTest::keyClicks(&f, "D"); },
         {0, 5},
         "D",
         "Dgatan"},
        {"backspace",
         "12/",
         {3, 0},
         [](kit::TextField& f) { QTest::keyClick(&f, Qt::Key_Backspace); },
         {2, 1},
         "",
         "12"},
        {"backspace over a selection",
         "Harbour",
         {1, 3},
         [](kit::TextField& f) { QTest::keyClick(&f, Qt::Key_Backspace); },
         {1, 3},
         "",
         "Hour"},
        {"forward delete",
         "Harbour",
         {0, 0},
         [](kit::TextField& f) { QTest::keyClick(&f, Qt::Key_Delete); },
         {0, 1},
         "",
         "arbour"},
        {"backspace of a word",
         "Main street",
         {11, 0},
         [](kit::TextField& f) { QTest::keyClick(&f, Qt::Key_Backspace, Qt::ControlModifier); },
         {5, 6},
         "",
         "Main "},
        {"paste at the cursor",
         "Street 4",
         {7, 0},
         [](kit::TextField& f) {
             // The pasted line break comes to the delegate as a space, so "Street 4" with the
             // cursor at 7 becomes "Street 12 B4".
             QApplication::clipboard()->setText("12\nB");
             QTest::keySequence(&f, QKeySequence::Paste);
         },
         {7, 0},
         "12 B",
         "Street 12 B4"},
        {"paste over a selection",
         "0701234567",
         {0, 4},
         [](kit::TextField& f) {
             QApplication::clipboard()->setText("+4670");
             QTest::keySequence(&f, QKeySequence::Paste);
         },
         {0, 4},
         "+4670",
         "+4670234567"},
        {"cut",
         "Central Station",
         {7, 8},
         [](kit::TextField& f) { QTest::keySequence(&f, QKeySequence::Cut); },
         {7, 8},
         "",
         "Central"},
        {"the clear button",
         "Airport",
         {7, 0},
         [](kit::TextField& f) {
             // The mode is set inside the action, after the field has begun editing, because the
             // button is only shown while editing.
             f.setClearButtonMode(kit::TextField::ClearButtonMode::WhileEditing);
             auto* clear = f.findChild<QWidget*>("clearButton");
             ASSERT_TRUE(clear && clear->isVisible());
             finger::tap(*f.window(), finger::centreOf(*clear));
         },
         {0, 7},
         "",
         ""},
    };
    // Backspace at the cursor is asked as the one character before it: in "12/" with the cursor at
    // 3, the range is {2, 1}. Control-backspace in "Main street" at 11 asks about {5, 6}, the word
    // "street".
    for (const EditCase& edit : cases) {
        SCOPED_TRACE(edit.name);
        field->setText(edit.text);
        ASSERT_TRUE(field->becomeFirstResponder());
        field->setSelectedRange(edit.selection);
        // The delegate outlives the cases, so its record is emptied before each action and the
        // size check sees only this edit.
        delegate->changes.clear();
        // The spy is made per case, so its count covers just this action.
        QSignalSpy changed(field, &kit::TextField::editingChanged);

        edit.action(*field);

        ASSERT_EQ(delegate->changes.size(), 1u);
        EXPECT_EQ(delegate->changes[0].range, edit.range);
        EXPECT_EQ(delegate->changes[0].replacement, edit.replacement);
        EXPECT_EQ(field->text(), edit.result);
        EXPECT_EQ(changed.count(), 1);
        // The expected cursor is the range's location plus the replacement's length: the paste at
        // 7 of "12 B" leaves it at 11, and every deletion leaves it at the range's start.
        EXPECT_EQ(field->selectedRange(),
                  kit::TextRange({edit.range.location + int(edit.replacement.size()), 0}));
        // Resigning ends each case, so the next case's setText and becomeFirstResponder start from
        // a field that is not editing.
        ASSERT_TRUE(field->resignFirstResponder());
    }
    // The clear button asks textFieldShouldClear as well as putting the change of the whole text,
    // {0, 7}, to the delegate.
    EXPECT_TRUE(delegate->log.contains("shouldClear"));
    // The clipboard is emptied first, so the check below can only pass if the cut itself wrote "
    // Station", the eight characters from 7.
    QApplication::clipboard()->clear();
    field->setText("Central Station");
    ASSERT_TRUE(field->becomeFirstResponder());
    field->setSelectedRange({7, 8});
    QTest::keySequence(field, QKeySequence::Cut);
    EXPECT_EQ(QApplication::clipboard()->text(), " Station") << "a cut puts the text on the clipboard";
}

/// Where a click or a drop lands to put the cursor at `position` (the field's selection goes).
QPoint pointAt(kit::TextField& field, int position) {
    // Moving the cursor is how the point is found, so the field's selection is gone afterwards and
    // callers set any selection they need after this call.
    field.setCursorPosition(position);
    return {field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), field.height() / 2};
}

// A middle click and a committed input-method string get the same three checks. They are ignored
// while the field is not editing, refused whole when the delegate says no, and applied once it
// agrees.
TEST_F(TextFieldTest, TextFromAMiddleClickOrAnInputMethodIsPutToTheDelegateToo) {
    auto& pasteboard = testsupport::MemoryPasteboard::install();
    // The selection clipboard holds "s\n1"; the line break arrives as a space, so the expected
    // replacement is "s 1".
    pasteboard.setText("s\n1", kit::Pasteboard::Mode::Selection);
    const std::vector<EditCase> cases = {
        {"a middle click pastes the selection clipboard where it lands",
         "Kung",
         {0, 0},
         [](kit::TextField& f) { QTest::mouseClick(&f, Qt::MiddleButton, {}, pointAt(f, 4)); },
         {4, 0},
         "s 1",
         "Kungs 1"},
        {"an input method's text replaces the selection",
         "Kung",
         {0, 4},
         [](kit::TextField& f) {
             QInputMethodEvent committed;
             committed.setCommitString("D");
             QApplication::sendEvent(&f, &committed);
         },
         {0, 4},
         "D",
         "D"},
    };
    for (const EditCase& edit : cases) {
        SCOPED_TRACE(edit.name);
        field->setText(edit.text);
        delegate->changes.clear();
        edit.action(*field);
        // This first run happens before becomeFirstResponder, so neither the text nor the
        // delegate's record may change.
        EXPECT_EQ(field->text(), edit.text) << "nothing arrives while the field is not editing";
        EXPECT_TRUE(delegate->changes.empty());

        ASSERT_TRUE(field->becomeFirstResponder());
        field->setSelectedRange(edit.selection);
        // Refuse first, so the single recorded question is checked against the untouched text.
        delegate->allowChange = [](kit::TextRange, const QString&) { return false; };
        edit.action(*field);
        ASSERT_EQ(delegate->changes.size(), 1u);
        EXPECT_EQ(delegate->changes[0].range, edit.range);
        EXPECT_EQ(delegate->changes[0].replacement, edit.replacement);
        EXPECT_EQ(field->text(), edit.text) << "refused";

        delegate->allowChange = [](kit::TextRange, const QString&) { return true; };
        // The selection is set again so the accepted try starts from the same state as the refused
        // one.
        field->setSelectedRange(edit.selection);
        edit.action(*field);
        EXPECT_EQ(field->text(), edit.result);
        ASSERT_TRUE(field->resignFirstResponder());
    }

    // Nothing can be dropped on a field, editing or not.
    ASSERT_TRUE(field->becomeFirstResponder());
    // By this point the field holds "D", the text the last table row left, and it must still hold
    // it after the drag-enter and the drop of "s" at position 0.
    QMimeData dropped;
    dropped.setText("s");
    QDragEnterEvent enter(pointAt(*field, 0), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(pointAt(*field, 0), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(field, &drop);
    EXPECT_EQ(field->text(), "D");
}

// Selecting by mouse or by keys copies the selection to the selection clipboard, unless the field
// is not copyable or takes secure entry. In those cases copy and cut reach no clipboard either.
TEST_F(TextFieldTest, SelectionsReachTheSelectionClipboardOnlyFromACopyableField) {
    auto& pasteboard = testsupport::MemoryPasteboard::install();
    field->setText("Central Station");
    ASSERT_TRUE(field->becomeFirstResponder());
    // A drag from position 0 to 7 over "Central Station" selects "Central".
    const auto selectByMouse = [this] {
        const QPoint from = pointAt(*field, 0), to = pointAt(*field, 7);
        QTest::mousePress(field, Qt::LeftButton, {}, from);
        QTest::mouseMove(field, to);
        QTest::mouseRelease(field, Qt::LeftButton, {}, to);
    };
    using Mode = kit::Pasteboard::Mode;

    selectByMouse();
    EXPECT_EQ(field->selectedText(), "Central");
    EXPECT_EQ(pasteboard.text(Mode::Selection), "Central");
    // The cursor goes to the end, 15, and shift+Home selects back to 0, which is the whole text.
    field->setCursorPosition(15);
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(pasteboard.text(Mode::Selection), "Central Station") << "a selection by keys too";

    // The first pass turns copying off and leaves secure entry off. The second turns copying on
    // but secure entry on, which must block the clipboard just the same.
    for (const bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "secure entry" : "not copyable");
        field->setTextCopyable(secure);
        field->setSecureTextEntry(secure);
        // Every write to the memory pasteboard is kept in `texts`; emptying it makes the empty
        // check cover only this pass.
        pasteboard.texts.clear();
        selectByMouse();
        EXPECT_EQ(field->selectedText(), "Central") << "it still selects";
        QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keySequence(field, QKeySequence::Copy);
        QTest::keySequence(field, QKeySequence::Cut);
        EXPECT_TRUE(pasteboard.texts.empty());
        // The cut wrote nothing and took nothing out of the text.
        EXPECT_EQ(field->text(), "Central Station");
    }
}

TEST_F(TextFieldTest, TheDelegateHearsOfTheEndOnceTheFieldHasSettledItsText) {
    // A handler on editingWillEnd rewrites the text, and the delegate's didEnd must see the
    // rewritten text, so the delegate hears only after those handlers.
    QObject::connect(field, &kit::TextField::editingWillEnd, field, [this] { field->setText("settled"); });
    ASSERT_TRUE(field->becomeFirstResponder());
    QTest::keyClicks(field, "typed");
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(delegate->textAtEnd, "settled");
}

TEST_F(TextFieldTest, ADelegateThatRefusesKeepsTheTextAsItIs) {
    // A card-number field: only digits, at most 16 of them.
    delegate->allowChange = [this](kit::TextRange range, const QString& replacement) {
        // The predicate builds the text as it would be after the change with TextRange::replaced,
        // then checks its length and the replacement's characters.
        const QString next = kit::TextRange::replaced(field->text(), range, replacement);
        return next.size() <= 16 &&
               std::all_of(replacement.begin(), replacement.end(), [](QChar c) { return c.isDigit(); });
    };
    // Fifteen digits with the cursor at the end leave room for one more.
    field->setText("411111111111111");
    ASSERT_TRUE(field->becomeFirstResponder());
    field->setSelectedRange({15, 0});
    QSignalSpy changed(field, &kit::TextField::editingChanged);

    // "1" is accepted and makes sixteen digits. "a" is refused as not a digit, and "2" is refused
    // because seventeen is too many. That makes three questions and one editingChanged.
    QTest::keyClicks(field, "1a2");
    EXPECT_EQ(field->text(), "4111111111111111");
    EXPECT_EQ(delegate->changes.size(), 3u) << "each key was asked about";
    EXPECT_EQ(changed.count(), 1);

    QApplication::clipboard()->setText("99");
    field->setSelectedRange({0, 0});
    // Pasting "99" at 0 would make 18 characters, so the paste is refused as a whole rather than
    // cut down to fit.
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text(), "4111111111111111") << "a paste that makes it too long is refused whole";
}

// Qt's line edit cuts its text at 32,767 characters; a field keeps a name of any length whole,
// however it came in.
TEST_F(TextFieldTest, KeepsATextOfAnyLengthWhole) {
    // 40,000 characters is above the line edit's 32,767 limit.
    const QString name(40000, QLatin1Char('E'));
    field->setText(name);
    EXPECT_EQ(field->text().size(), name.size()) << "set by code";

    ASSERT_TRUE(field->becomeFirstResponder());
    field->setSelectedRange({int(name.size()), 0});
    QTest::keyClicks(field, "L");
    EXPECT_EQ(field->text().size(), name.size() + 1) << "typed";
    EXPECT_TRUE(field->text().endsWith("EL"));

    // The field is still editing here, so the paste below goes through the delegate into an empty
    // text.
    field->setText(QString());
    QApplication::clipboard()->setText(name);
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text().size(), name.size()) << "pasted";
}

TEST_F(TextFieldTest, KeysDoNothingUntilTheFieldIsEditing) {
    // The field never became first responder, so the keys change nothing and the delegate is not
    // asked.
    QTest::keyClicks(field, "abc");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(delegate->changes.empty());
}

// Moving from one field to the other asks the new field's shouldBegin first, then the old field's
// shouldEnd. The old field's didEnd comes before the new field's didBegin.
TEST_F(TextFieldTest, FocusMovesBetweenFieldsInThePlatformsOrder) {
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(other->becomeFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(other->isFirstResponder());
    EXPECT_EQ(delegate->log, QStringList({"shouldBegin", "didBegin name", "shouldBegin", "shouldEnd",
                                          "didEnd name", "didBegin other"}));

    delegate->log.clear();
    // While shouldEnd is refused, neither a move to the other field nor a resign can take editing
    // away from the current field.
    delegate->allowEnd = false;
    EXPECT_FALSE(field->becomeFirstResponder()) << "the current field refuses to end";
    EXPECT_FALSE(other->resignFirstResponder());
    EXPECT_TRUE(other->isFirstResponder());
    // With force set, endEditing on the window ends the current editing without asking shouldEnd,
    // clears the shared first responder and logs only didEnd.
    EXPECT_TRUE(kit::FirstResponder::endEditing(&window, true)) << "forced, it ends without asking";
    EXPECT_EQ(kit::FirstResponder::shared().current(), nullptr);
    EXPECT_EQ(delegate->log, QStringList({"shouldBegin", "shouldEnd", "shouldEnd", "didEnd other"}));
}

// The delegate's refusal, hiding and disabling each block becoming first responder. A zero size
// does not, and that field still takes keys.
TEST_F(TextFieldTest, OnlyAVisibleEnabledFieldWhoseDelegateAgreesBecomesFirstResponder) {
    delegate->allowBegin = false;
    EXPECT_FALSE(field->becomeFirstResponder());
    delegate->allowBegin = true;

    field->hide();
    EXPECT_FALSE(field->becomeFirstResponder());
    field->show();
    field->setEnabled(false);
    EXPECT_FALSE(field->becomeFirstResponder());
    field->setEnabled(true);

    field->setGeometry(0, 0, 0, 0);
    EXPECT_TRUE(field->becomeFirstResponder()) << "a zero-size field that is visible carries the keyboard";
    QTest::keyClicks(field, "1234");
    EXPECT_EQ(field->text(), "1234");
}

// A tap starts editing with one editingDidBegin. Return asks shouldReturn and emits
// editingDidEndOnExit while the field stays first responder.
TEST_F(TextFieldTest, ATapBeginsEditingAndReturnAsksTheDelegate) {
    QSignalSpy began(field, &kit::TextField::editingDidBegin);
    QSignalSpy exited(field, &kit::TextField::editingDidEndOnExit);
    finger::tap(window, finger::centreOf(*field));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(began.count(), 1);

    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(delegate->log.last(), "shouldReturn");
    EXPECT_EQ(exited.count(), 1);
    EXPECT_TRUE(field->isFirstResponder()) << "return alone does not end editing";
}

TEST_F(TextFieldTest, ADestroyedFirstResponderLeavesNone) {
    ASSERT_TRUE(field->becomeFirstResponder());
    // Deleting the first-responder field must clear the shared current responder instead of
    // leaving it pointing at the deleted field.
    delete field;
    EXPECT_EQ(kit::FirstResponder::shared().current(), nullptr);
}

} // namespace
