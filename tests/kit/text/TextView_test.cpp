/*
 * Tests the multi-line text view's contract with its delegate. Keys, Return, paste, middle-click,
 * input-method events and accessibility edits each reach the delegate as one range and
 * replacement. Line breaks are kept, and a refusal leaves the text untouched. One delegate caps
 * the text at 20 characters using its own copy of the text, which it refreshes in
 * textViewDidChange. The other records each question and answers from a flag that tests turn off,
 * then on, to check both outcomes for the same edit.
 */
#include "kit/scroll/Finger.h"
#include "support/MemoryPasteboard.h"
#include "support/TestSupport.h"

#include "kit/ui/Window.h"
#include "kit/ui/text/TextView.h"
#include "kit/ui/text/TextViewDelegate.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

class NotesDelegate : public kit::TextViewDelegate {
public:
    bool textViewShouldChangeTextInRange(kit::TextView&, kit::TextRange range,
                                         const QString& replacement) override {
        ranges.push_back(range);
        replacements << replacement;
        // A note to the driver of at most 20 characters.
        return kit::TextRange::replaced(text, range, replacement).size() <= 20;
    }
    void textViewDidChange(kit::TextView& view) override { text = view.text(); }

    QString text;
    std::vector<kit::TextRange> ranges;
    QStringList replacements;
};

TEST(TextView, ReturnAndPasteArePutToTheDelegateWithTheirLineBreaks) {
    kit::Window window;
    auto* notes = new kit::TextView(&window);
    notes->setGeometry(16, 100, 343, 120);
    auto delegate = std::make_shared<NotesDelegate>();
    notes->setDelegate(delegate);
    window.show();

    finger::tap(window, finger::centreOf(*notes));
    ASSERT_TRUE(notes->isFirstResponder());
    QTest::keyClicks(notes, "Gate");
    QTest::keyClick(notes, Qt::Key_Return);
    QApplication::clipboard()->setText("B\n12");
    QTest::keySequence(notes, QKeySequence::Paste);
    // Four typed keys fill replacements 0 to 3; Return is 4 and the paste is 5, inserted at {5,
    // 0}, right after "Gate\n".
    EXPECT_EQ(notes->text(), "Gate\nB\n12");
    EXPECT_EQ(delegate->ranges.back(), kit::TextRange({5, 0}));
    EXPECT_EQ(delegate->replacements.mid(4), QStringList({"\n", "B\n12"}));

    // "and a long message" is 18 characters; added to the 9 already there, that makes 27, over the
    // 20 allowed.
    QApplication::clipboard()->setText("and a long message");
    QTest::keySequence(notes, QKeySequence::Paste);
    EXPECT_EQ(notes->text(), "Gate\nB\n12") << "refused: too long";
}

TEST(TextView, AMiddleClickOrAnInputMethodIsPutToTheDelegateToo) {
    kit::Window window;
    auto* notes = new kit::TextView(&window);
    notes->setGeometry(16, 100, 343, 120);
    auto delegate = std::make_shared<NotesDelegate>();
    notes->setDelegate(delegate);
    window.show();
    auto& pasteboard = testsupport::MemoryPasteboard::install();
    pasteboard.setText("B\n12", kit::Pasteboard::Mode::Selection);
    // A point near the viewport's bottom-right corner, below the last line, so the middle click
    // puts the paste at the end of the text.
    const QPoint end(notes->viewport()->width() - 4, notes->viewport()->height() - 4);
    QInputMethodEvent committed;
    committed.setCommitString("x");

    // The view has not been tapped yet, so neither the click nor the committed "x" reaches the
    // text.
    QTest::mouseClick(notes->viewport(), Qt::MiddleButton, {}, end);
    QApplication::sendEvent(notes, &committed);
    EXPECT_EQ(notes->text(), "") << "nothing arrives while the view is not editing";

    finger::tap(window, finger::centreOf(*notes));
    ASSERT_TRUE(notes->isFirstResponder());
    QTest::keyClicks(notes, "Gate");
    QTest::mouseClick(notes->viewport(), Qt::MiddleButton, {}, end);
    // The selection clipboard's "B\n12" lands at 4, after "Gate", with its line break kept.
    EXPECT_EQ(notes->text(), "GateB\n12");
    EXPECT_EQ(delegate->ranges.back(), kit::TextRange({4, 0}));
    // 8 characters plus 18 would be 26, so this paste is refused.
    pasteboard.setText("and a long message", kit::Pasteboard::Mode::Selection);
    QTest::mouseClick(notes->viewport(), Qt::MiddleButton, {}, end);
    EXPECT_EQ(notes->text(), "GateB\n12") << "refused: too long";
    QApplication::sendEvent(notes, &committed);
    EXPECT_EQ(notes->text(), "GateB\n12x");
    EXPECT_EQ(delegate->replacements.back(), "x");
}

/// Writes down every change it is asked about and agrees while `agrees`.
class Gatekeeper : public kit::TextViewDelegate {
public:
    bool textViewShouldChangeTextInRange(kit::TextView&, kit::TextRange range,
                                         const QString& replacement) override {
        changes.push_back({range, replacement});
        return agrees;
    }
    std::vector<std::pair<kit::TextRange, QString>> changes;
    bool agrees = false;
};

// An input method can replace text around the cursor, delete with no text, or start a
// composition over a selection: each is an edit the delegate is asked about.
TEST(TextView, AnInputMethodsCorrectionsDeletionsAndCompositionsArePutToTheDelegate) {
    kit::Window window;
    auto* notes = new kit::TextView(&window);
    notes->setGeometry(16, 100, 343, 120);
    auto delegate = std::make_shared<Gatekeeper>();
    notes->setDelegate(delegate);
    window.show();
    ASSERT_TRUE(notes->becomeFirstResponder());
    // Builds an event with a preedit string and a commit that replaces `length` characters
    // starting `from` characters away from the cursor.
    const auto event = [](const QString& preedit, const QString& commit, int from, int length) {
        auto made = std::make_unique<QInputMethodEvent>(preedit, QList<QInputMethodEvent::Attribute>());
        made->setCommitString(commit, from, length);
        return made;
    };
    struct Case {
        const char* name;
        kit::TextRange selection;
        std::unique_ptr<QInputMethodEvent> event;
        kit::TextRange range;
        QString replacement;
        QString result;
    };
    // In "Gaet 12", with the cursor at 4, from -4 and length 4 ask about {0, 4}. With the cursor
    // at 7, -3 and 3 ask about {4, 3}, " 12". A preedit over the selection {5, 2} asks to delete
    // "12", leaving "Gaet " with the preedit outside the text.
    Case cases[] = {
        {"a correction of the word before the cursor",
         {4, 0},
         event({}, "Gate", -4, 4),
         {0, 4},
         "Gate",
         "Gate 12"},
        {"a deletion before the cursor", {7, 0}, event({}, {}, -3, 3), {4, 3}, {}, "Gaet"},
        {"a composition over a selection", {5, 2}, event("3", {}, 0, 0), {5, 2}, {}, "Gaet "},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes->setText("Gaet 12");
        notes->setSelectedRange(c.selection);
        delegate->changes.clear();
        // Each case is tried twice with the same event: refused first, then, with the selection
        // restored, accepted.
        delegate->agrees = false;
        QApplication::sendEvent(notes, c.event.get());
        ASSERT_EQ(delegate->changes.size(), 1u);
        EXPECT_EQ(delegate->changes[0].first, c.range);
        EXPECT_EQ(delegate->changes[0].second, c.replacement);
        EXPECT_EQ(notes->text(), "Gaet 12") << "refused";

        notes->setSelectedRange(c.selection);
        delegate->agrees = true;
        QApplication::sendEvent(notes, c.event.get());
        EXPECT_EQ(notes->text(), c.result);
        // An empty event ends any composition, so the next case starts without preedit text.
        QInputMethodEvent ended;
        QApplication::sendEvent(notes, &ended);
    }

    // A composition left unfinished goes with the editing: nothing of it reaches the text.
    notes->setText("Gate");
    notes->setSelectedRange({4, 0});
    delegate->agrees = false;
    QInputMethodEvent composing(" 12", {});
    QApplication::sendEvent(notes, &composing);
    // Resigning drops the unfinished composition, and the commit sent afterwards comes while the
    // view is not editing, so it is ignored.
    ASSERT_TRUE(notes->resignFirstResponder());
    QInputMethodEvent committed;
    committed.setCommitString(" 12");
    QApplication::sendEvent(notes, &committed);
    EXPECT_EQ(notes->text(), "Gate");
    // No preedit text is left in the layout of the first block either.
    EXPECT_TRUE(notes->document()->firstBlock().layout()->preeditAreaText().isEmpty());
}

// Assistive technology edits the view as typing does: each of its edits is put to the delegate
// first, and a view that is not editable takes none.
TEST(TextView, EveryEditByAssistiveTechnologyIsPutToTheDelegate) {
    kit::Window window;
    auto* notes = new kit::TextView(&window);
    notes->setGeometry(16, 100, 343, 120);
    auto delegate = std::make_shared<Gatekeeper>();
    notes->setDelegate(delegate);
    window.show();
    // The accessible interface must offer editing; each case below edits through it and is refused
    // once, then accepted.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(notes);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->editableTextInterface(), nullptr);
    struct Case {
        const char* name;
        std::function<void(QAccessibleInterface&)> edit;
        kit::TextRange range;
        QString replacement;
        QString result;
    };
    // A new value asks about the whole old text, {0, 7}. deleteText is given 7 then 4 and asks
    // about {4, 3}, so the range starts at the lower offset.
    const Case cases[] = {
        {"a new value",
         [](QAccessibleInterface& a) { a.setText(QAccessible::Value, "Gate\nB 12"); },
         {0, 7},
         "Gate\nB 12",
         "Gate\nB 12"},
        {"an insertion",
         [](QAccessibleInterface& a) { a.editableTextInterface()->insertText(4, "\nB"); },
         {4, 0},
         "\nB",
         "Gaet\nB 12"},
        {"a deletion",
         [](QAccessibleInterface& a) { a.editableTextInterface()->deleteText(7, 4); },
         {4, 3},
         {},
         "Gaet"},
        {"a replacement",
         [](QAccessibleInterface& a) { a.editableTextInterface()->replaceText(0, 4, "Gate"); },
         {0, 4},
         "Gate",
         "Gate 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes->setText("Gaet 12");
        delegate->changes.clear();
        delegate->agrees = false;
        c.edit(*accessible);
        ASSERT_EQ(delegate->changes.size(), 1u);
        EXPECT_EQ(delegate->changes[0].first, c.range);
        EXPECT_EQ(delegate->changes[0].second, c.replacement);
        EXPECT_EQ(notes->text(), "Gaet 12") << "refused";

        delegate->agrees = true;
        c.edit(*accessible);
        EXPECT_EQ(notes->text(), c.result);
        // The accessible value must show the accepted text as well.
        EXPECT_EQ(accessible->text(QAccessible::Value), c.result);
    }

    notes->setText("Gaet 12");
    // Once the view is not editable, every case is run again and no question may reach the
    // delegate.
    notes->setEditable(false);
    delegate->changes.clear();
    for (const Case& c : cases) {
        c.edit(*accessible);
    }
    EXPECT_TRUE(delegate->changes.empty());
    EXPECT_EQ(notes->text(), "Gaet 12") << "a view that is not editable takes no edit";
}

// A view that is neither editable nor selectable must refuse to become first responder, whether
// asked directly or tapped.
TEST(TextView, OneThatCannotBeSelectedNeverTakesTheKeyboard) {
    kit::Window window;
    auto* terms = new kit::TextView(&window);
    terms->setGeometry(16, 100, 343, 120);
    terms->setEditable(false);
    terms->setSelectable(false);
    window.show();
    EXPECT_FALSE(terms->becomeFirstResponder());
    finger::tap(window, finger::centreOf(*terms));
    EXPECT_FALSE(terms->isFirstResponder());
}

} // namespace
