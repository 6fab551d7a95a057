/*
 * Checks the four-box PIN entry view. The cases cover how single digits, deletes and whole codes
 * fill the boxes, which box is selected, when the full code goes to the delegate, how the boxes
 * are placed by the view's width, and how a wrong code colours the borders. The helpers read the
 * state back through the view's array of box labels: boxes renders it as text with "_" for an
 * empty box, and selectedBox finds the selected index.
 */
#include "account/fields/AccountFieldsTesting.h"

#include "account/ORVPincodeDelegate.h"
#include "account/ORVPincodeLabel.h"
#include "account/ORVPincodeView.h"
#include "artwork/icons/ORVBrandColor.h"

namespace {

// Collects every code the view hands over for validation, in order.
class CodeWatcher : public ORVPincodeDelegate {
public:
    void validateCode(const QString& code) override { codes << code; }
    QStringList codes;
};

// Boxes holding 1 and 8 followed by two empty ones read "18__".
QString boxes(const ORVPincodeView& view) {
    QStringList texts;
    for (const ORVPincodeLabel* box : view.numberArray()) {
        texts << (box->text().isEmpty() ? QStringLiteral("_") : box->text());
    }
    return texts.join(QString());
}

// Returns the first selected box, or -1 when none is selected, which is what the cases expect
// right after setCode fills all four.
int selectedBox(const ORVPincodeView& view) {
    for (int box = 0; box < view.numberArray().size(); ++box) {
        if (view.numberArray().at(box)->isSelected()) {
            return box;
        }
    }
    return -1;
}

} // namespace

TEST_F(AccountFieldsTest, PincodeViewFollowsKeySequences) {
    struct Case {
        const char* keys; // digits; "<" deletes; "=" hands over "1234" through setCode; ":" and
                          // "/" enter 10 and -1, no digits
        const char* shown;
        int selected;
        QStringList validated;
    };
    // "12345" hands over "1234" once, then the fifth key starts a new entry in box 0 and selects
    // box 1. In "7=8", setCode replaces the 7 with "1234", then 8 overwrites box 1 and selects box
    // 2.
    const Case cases[] = {
        {"1234", "1234", 0, {"1234"}},   {"12345", "5___", 1, {"1234"}}, {"<", "____", 0, {}},
        {"12<", "1___", 1, {}},          {"1234<", "____", 0, {"1234"}}, {"12=", "1234", -1, {}},
        {"1234<<", "____", 0, {"1234"}}, {"7=8", "1834", 2, {}},         {"1:2/3", "123_", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto* view = new ORVPincodeView(&window);
        view->setGeometry(40, 200, 280, 50);
        view->show();
        const auto watcher = std::make_shared<CodeWatcher>();
        view->setDelegate(watcher);
        ASSERT_EQ(view->numberArray().size(), 4);
        // Any other key is passed as key - '0', so ':' gives 10 and '/' gives -1; "1:2/3" shows
        // that both leave the boxes as they were.
        for (const char key : std::string(c.keys)) {
            if (key == '<') {
                view->removeNumber();
            } else if (key == '=') {
                view->setCode(QStringLiteral("1234"));
            } else {
                view->enterNumber(key - '0');
            }
        }
        EXPECT_EQ(boxes(*view), QString::fromLatin1(c.shown));
        EXPECT_EQ(selectedBox(*view), c.selected);
        EXPECT_EQ(watcher->codes, c.validated);
        delete view;
    }
}

// Codes of three, five or no characters all leave four empty boxes with box 0 selected; only
// "4711" is shown, and showing it hands nothing over.
TEST_F(AccountFieldsTest, PincodeViewShowsOnlyFourCharacterCodes) {
    auto* view = new ORVPincodeView(&window);
    view->setGeometry(40, 200, 280, 50);
    view->show();
    const auto watcher = std::make_shared<CodeWatcher>();
    view->setDelegate(watcher);
    for (const char* code : {"123", "12345", ""}) {
        SCOPED_TRACE(code);
        view->setCode(QString::fromLatin1(code));
        EXPECT_EQ(boxes(*view), QStringLiteral("____"));
        EXPECT_EQ(selectedBox(*view), 0);
    }
    view->setCode(QStringLiteral("4711"));
    EXPECT_EQ(boxes(*view), QStringLiteral("4711"));
    EXPECT_EQ(view->getCode(), QStringLiteral("4711"));
    EXPECT_TRUE(watcher->codes.isEmpty()) << "a code that is shown is not handed over";
}

TEST_F(AccountFieldsTest, PincodeBoxesArePlacedByTheViewsWidth) {
    struct Case {
        int width;
        QList<int> lefts;
    };
    // The expected lefts fit a step of (width - 50) / 3 rounded down: 230 / 3 gives 76 for width
    // 280, and 210 / 3 gives 70 for width 260.
    const Case cases[] = {{280, {0, 76, 152, 228}}, {260, {0, 70, 140, 210}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ORVPincodeView view(&window);
        view.setGeometry(0, 0, c.width, 50);
        view.show();
        QList<int> lefts;
        for (const ORVPincodeLabel* box : view.numberArray()) {
            lefts << box->geometry().left();
            EXPECT_EQ(box->width(), 50);
            EXPECT_EQ(box->cornerRadius(), 25);
        }
        EXPECT_EQ(lefts, c.lefts);
    }
    ORVPincodeView wide(&window);
    wide.setGeometry(0, 0, 280, 50);
    wide.show();
    // With a step of 76 the last box starts at 228 and ends at 277, so the row stops two pixels
    // short of the 280-pixel view.
    EXPECT_EQ(wide.numberArray().last()->geometry().right() + 1, 278) << "the division drops the remainder";
}

// invalidCode after four digits turns every border red. The next digit brings back the normal
// border on box 0 and the selected border on box 1, and starts a new entry.
TEST_F(AccountFieldsTest, AWrongCodeTurnsTheBordersRedUntilTheNextKey) {
    auto* view = new ORVPincodeView(&window);
    view->setGeometry(40, 200, 280, 50);
    view->show();
    for (int digit : {1, 2, 3, 4}) {
        view->enterNumber(digit);
    }
    view->invalidCode();
    for (const ORVPincodeLabel* box : view->numberArray()) {
        EXPECT_EQ(box->borderColor(), QColor(255, 0, 0));
    }
    // One step of the test clock passes before the next key, as between two key presses.
    testsupport::advance(1);
    view->enterNumber(9);
    EXPECT_EQ(view->numberArray().at(0)->borderColor(),
              ORVBrandColor::color(&OrvantaLibraryDelegate::SMSCircleBorderColor));
    EXPECT_EQ(view->numberArray().at(1)->borderColor(),
              ORVBrandColor::color(&OrvantaLibraryDelegate::selectedSMSCircleBorderColor));
    EXPECT_EQ(boxes(*view), QStringLiteral("9___"));
}
