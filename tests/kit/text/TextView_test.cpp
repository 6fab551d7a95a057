#include "kit/scroll/Finger.h"
#include "support/MemoryPasteboard.h"
#include "support/TestSupport.h"

#include "kit/ui/Window.h"
#include "kit/ui/text/TextView.h"
#include "kit/ui/text/TextViewDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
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
    EXPECT_EQ(notes->text(), "Gate\nB\n12");
    EXPECT_EQ(delegate->ranges.back(), kit::TextRange({5, 0}));
    EXPECT_EQ(delegate->replacements.mid(4), QStringList({"\n", "B\n12"}));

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
    const QPoint end(notes->viewport()->width() - 4, notes->viewport()->height() - 4);
    QInputMethodEvent committed;
    committed.setCommitString("x");

    QTest::mouseClick(notes->viewport(), Qt::MiddleButton, {}, end);
    QApplication::sendEvent(notes, &committed);
    EXPECT_EQ(notes->text(), "") << "nothing arrives while the view is not editing";

    finger::tap(window, finger::centreOf(*notes));
    ASSERT_TRUE(notes->isFirstResponder());
    QTest::keyClicks(notes, "Gate");
    QTest::mouseClick(notes->viewport(), Qt::MiddleButton, {}, end);
    EXPECT_EQ(notes->text(), "GateB\n12");
    EXPECT_EQ(delegate->ranges.back(), kit::TextRange({4, 0}));
    pasteboard.setText("and a long message", kit::Pasteboard::Mode::Selection);
    QTest::mouseClick(notes->viewport(), Qt::MiddleButton, {}, end);
    EXPECT_EQ(notes->text(), "GateB\n12") << "refused: too long";
    QApplication::sendEvent(notes, &committed);
    EXPECT_EQ(notes->text(), "GateB\n12x");
    EXPECT_EQ(delegate->replacements.back(), "x");
}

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
