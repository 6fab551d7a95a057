/*
 * Checks the table styling helpers against 375-point-wide cells. It covers card backgrounds built
 * for a cell's place in a card, separators replaced when a cell is reused, the capitalised section
 * header, the loading cell's layout, and the extra point of height for a separator. Each test
 * makes its own cells through the fixture, which installs the brand first, so the card's stroke
 * can be compared with the library delegate's border colour.
 */
#include "support/TestSupport.h"

#include "../base/BaseScreenTesting.h"
#include "ui/table/ORVCardBackgroundView.h"
#include "ui/table/ORVEmptyCell.h"
#include "ui/table/ORVLoadingCell.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableViewCell.h"

#include <gtest/gtest.h>

namespace {

class TableStylerTest : public testing::Test {
protected:
    // Runs before each test body, so every cell below is styled with the brand in place.
    TableStylerTest() { basescreentest::installBrand(); }

    // Cells are always 375 wide and by default 50 high; the card checks use 50 as the height of
    // the expected rectangles.
    static std::unique_ptr<kit::TableViewCell> cell(int height = 50) {
        auto made = std::make_unique<kit::TableViewCell>();
        made->resize(375, height);
        return made;
    }

    // qobject_cast gives null when the cell has no background view or one of another class; the
    // first card test guards against that with ASSERT_NE.
    static ORVCardBackgroundView* cardOf(kit::TableViewCell& cell) {
        return qobject_cast<ORVCardBackgroundView*>(cell.backgroundView());
    }
};

} // namespace

TEST_F(TableStylerTest, AOneCellCardIsInsetByTheCardPaddingPlusSixteenPerDevice) {
    struct Case {
        const char* name;
        kit::DeviceProfile profile;
        int inset;
    };
    const Case cases[] = {
        {"667-point phone", kit::DeviceProfile::named("375x667"), 48},
        {"568-point phone", kit::DeviceProfile::named("320x568"), 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The device profile is made current before styling, since the expected inset differs per
        // device even though the cell stays 375 wide.
        kit::DeviceProfile::setCurrent(c.profile);
        const auto styled = cell();
        ORVTableViewStyler::addRoundedCornersToCell(styled.get(), c.profile.width, true, true);
        const ORVCardBackgroundView* card = cardOf(*styled);
        ASSERT_NE(card, nullptr);
        // The width passed to the styler, not the cell's width, sets the right edge. 375 with
        // inset 48 gives x 48 to 327 (width 279); 320 with inset 32 gives x 32 to 288 (width 256).
        EXPECT_EQ(card->path().boundingRect(), QRectF(c.inset, 0, c.profile.width - 2 * c.inset, 50));
        EXPECT_EQ(card->strokeColor(), OrvantaLibrary::delegate()->borderColor());
        EXPECT_EQ(card->fillColor(), QColor(Qt::white));
    }
}

TEST_F(TableStylerTest, TheMiddleCellOfACardHasOnlyItsSideLinesAndTheEndsAreOpenPaths) {
    const auto first = cell();
    const auto middle = cell();
    const auto last = cell();
    ORVTableViewStyler::addRoundedCornersToCell(first.get(), 375, true, false);
    ORVTableViewStyler::addRoundedCornersToCell(middle.get(), 375, false, false);
    ORVTableViewStyler::addRoundedCornersToCell(last.get(), 375, false, true);

    // An invalid stroke colour on the middle cell leaves only its two side lines, checked next:
    // the left from (48, 0) and the right ending at (327, 50).
    EXPECT_FALSE(cardOf(*middle)->strokeColor().isValid());
    ASSERT_EQ(cardOf(*middle)->lines().size(), 2u);
    EXPECT_EQ(cardOf(*middle)->lines()[0].from, QPointF(48, 0));
    EXPECT_EQ(cardOf(*middle)->lines()[1].to, QPointF(327, 50));
    // The open paths start and end on the edge that has no outline.
    const QPainterPath top = cardOf(*first)->path();
    // The top cell's path begins at the bottom-left (48, 50) and ends at the bottom-right, leaving
    // its bottom edge undrawn; the last cell mirrors this along y 0.
    EXPECT_EQ(top.elementAt(0), QPointF(48, 50));
    EXPECT_EQ(QPointF(top.elementAt(top.elementCount() - 1)), QPointF(327, 50));
    const QPainterPath bottom = cardOf(*last)->path();
    EXPECT_EQ(bottom.elementAt(0), QPointF(48, 0));
    EXPECT_EQ(QPointF(bottom.elementAt(bottom.elementCount() - 1)), QPointF(327, 0));
}

TEST_F(TableStylerTest, SeparatorsOfAReusedCellReplaceTheOldOnesAndShowWhileHighlighted) {
    const auto styled = cell();
    // Styling the same cell three times stands for a cell being reused by the table.
    for (int reuse = 0; reuse < 3; ++reuse) {
        ORVTableViewStyler::addSeparatorWithLeftInset(16, 16, styled.get());
    }
    const auto lines =
        styled->findChildren<QWidget*>("ORVTableViewStylerSeparator", Qt::FindDirectChildrenOnly);
    // Only one direct child with the separator's object name may survive the repeated calls. With
    // both insets 16 it spans 375 - 32 = 343 points, one point high at the cell's top.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0]->geometry(), QRect(16, 0, 343, 1));
    // A copy in the selected background view keeps the line visible while the cell is highlighted.
    EXPECT_EQ(styled->selectedBackgroundView()
                  ->findChildren<QWidget*>("ORVTableViewStylerSeparator", Qt::FindDirectChildrenOnly)
                  .size(),
              1);
}

TEST_F(TableStylerTest, TheSectionHeaderIsABandWithItsTextInCapitals) {
    // The returned header widget is owned by the unique_ptr here.
    std::unique_ptr<QWidget> header(ORVTableViewStyler::newTableViewHeaderWithText("payment options"));
    EXPECT_EQ(header->height(), 42);
    const auto* label = header->findChild<kit::Label*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "PAYMENT OPTIONS");
    EXPECT_EQ(label->x(), 16);
}

TEST_F(TableStylerTest, TheLoadingCellCentresItsSpinnerAndTextTogether) {
    ORVLoadingCell loading;
    loading.resize(375, 44);
    loading.updateWithText(QString());
    // With empty text the label collapses to zero width.
    EXPECT_EQ(loading.loadingLabel()->width(), 0);
    loading.updateWithText("Loading");
    const QRect label = loading.loadingLabel()->geometry();
    const QRect spinner = loading.loadingIndicator()->geometry();
    // QRect::right() is left + width - 1, hence the + 1 when measuring the gap between spinner and
    // label.
    EXPECT_EQ(label.left() - (spinner.right() + 1), ORVLoadingCell::kGap);
    const QRect group = loading.loadingView()->geometry();
    // The spinner-and-label group is centred within one point of 187 (375 / 2 in integers).
    EXPECT_NEAR(group.center().x(), 375 / 2, 1);
    EXPECT_TRUE(loading.loadingIndicator()->isAnimating());
}

TEST_F(TableStylerTest, HeightForASeparatorAddsOnePoint) {
    ORVEmptyCell empty;
    // An empty cell has zero separator insets, so only the separator flag changes the height.
    EXPECT_EQ(empty.separatorInset(), QMarginsF(0, 0, 0, 0));
    EXPECT_EQ(ORVTableViewStyler::calculateHeightForCell(&empty, true),
              ORVTableViewStyler::calculateHeightForCell(&empty, false) + 1);
}
