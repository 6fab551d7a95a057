/*
 * Behaviour tests for the table view, driven through the Trips and Selections fixtures with
 * simulated touches, wheel turns and typing. Most tests call show, which puts a new table in the
 * window's root layer, wires a fresh Trips and the shared Selections, and shows the window.
 * onScreen then turns a row's centre into window coordinates for finger and glass input. The tests
 * cover grouped and plain layout, cell reuse while scrolling, selection and highlight reports,
 * batch updates of rows and sections, sticky plain headers, nesting in a paging scroll view,
 * self-sizing rows, cells from layout files, and fields that keep editing while scrolled away.
 * testsupport::advance moves animation time forward so that mid-animation states can be checked.
 */
#include "TableFixtures.h"
#include "kit/scroll/Finger.h"
#include "kit/ui/TextPrinter.h"
#include "support/Glass.h"
#include "support/TestSupport.h"

#include "kit/ui/Window.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/layout/LayoutErrors.h"
#include "kit/ui/table/KeyboardAvoidingTableView.h"
#include "kit/ui/table/TableViewHeaderFooterView.h"
#include "kit/ui/table/TableViewHighlightDelegate.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/TextField.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using tablefixtures::Selections;
using tablefixtures::Trips;

namespace {

class TableViewTest : public testing::Test {
protected:
    // registerWith runs before setDataSource so the factory exists by the time the table first
    // asks for cells; a test that wants another delegate assigns selections before calling show.
    void show(kit::TableView::Style style, std::vector<Trips::Section> sections) {
        table = new kit::TableView(style);
        window.addToLayer(table, kit::Window::Layer::Root);
        trips = std::make_shared<Trips>(std::move(sections));
        trips->registerWith(*table);
        table->setDataSource(trips);
        table->setDelegate(selections);
        window.show();
    }

    /// Where the middle of a row is on the window.
    QPoint onScreen(const kit::IndexPath& path) const {
        // rectForRow is in content coordinates, as the offset arithmetic in the scrolling test
        // shows, so it is mapped from the content view, which keeps taps on target after
        // scrolling.
        return table->contentView()->mapTo(&window, table->rectForRow(path).center());
    }

    kit::Window window;
    kit::TableView* table = nullptr;
    std::shared_ptr<Trips> trips;
    // Made up front and held as a shared pointer, so a test can replace it with a subclass before
    // show installs it.
    std::shared_ptr<Selections> selections = std::make_shared<Selections>();
};

TEST_F(TableViewTest, LaysOutSectionsWithTheirHeadersAndBuildsOnlyTheRowsInView) {
    show(kit::TableView::Style::Grouped,
         {{"Upcoming", Trips::rows("Trip", 2)}, {"Earlier", Trips::rows("Ride", 40)}, {"", {"Help"}}});
    EXPECT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(1), 40);

    // Grouped: a titled header is 38 points, an untitled section gets spacing; footers 18.
    EXPECT_EQ(table->rectForHeaderInSection(0), QRect(0, 0, 375, 38));
    // The first row sits right under section 0's 38-point header.
    EXPECT_EQ(table->rectForRow({0, 0}), QRect(0, 38, 375, 44));
    // The footer follows two 44-point rows: 38 + 88 = 126.
    EXPECT_EQ(table->rectForFooterInSection(0), QRect(0, 38 + 88, 375, 18));
    // Section 1's first row comes after section 0's 126 points, its 18-point footer and section
    // 1's own 38-point header: 38 + 88 + 18 + 38 = 182.
    EXPECT_EQ(table->rectForRow({0, 1}), QRect(0, 38 + 88 + 18 + 38, 375, 44));
    EXPECT_EQ(table->rectForHeaderInSection(2).height(), 17);
    // QRect::bottom() is top + height - 1, hence the + 1 to match the full content height.
    EXPECT_DOUBLE_EQ(table->contentSize().height(), table->rectForSection(2).bottom() + 1);

    auto* header = qobject_cast<kit::TableViewHeaderFooterView*>(table->headerViewForSection(1));
    ASSERT_TRUE(header);
    // The grouped style shows the section title upper-cased in the header view.
    EXPECT_EQ(header->textLabel()->text(), "EARLIER");
    // The untitled third section gets spacing but no header view.
    EXPECT_EQ(table->headerViewForSection(2), nullptr);

    const std::vector<kit::IndexPath> visible = table->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.front(), kit::IndexPath({0, 0}));
    EXPECT_LT(visible.size(), 16u) << "only what fits in 667 points";
    // The data source was asked for exactly the visible rows, in the same order, and for none
    // below them.
    EXPECT_EQ(trips->built, visible);
    EXPECT_EQ(selections->displayed, int(visible.size()));
    EXPECT_EQ(Trips::shown(*table, {1, 1}), "Ride 1");
    // {30, 1} is row 30 of section 1, far below the first screen, so it has no cell.
    EXPECT_EQ(table->cellForRow({30, 1}), nullptr);

    // y 88 falls in the second row of section 0, which spans 82 to 125.
    EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(100, 38 + 50)), kit::IndexPath({1, 0}));
    EXPECT_FALSE(table->indexPathForRowAtPoint(QPointF(100, 10)).has_value()) << "a header is no row";
}

TEST_F(TableViewTest, CellsThatScrollAwayAreReusedForTheRowsThatCome) {
    show(kit::TableView::Style::Plain, {{"", Trips::rows("Trip", 100)}});
    const int first = trips->cellsMade;
    // 667 / 44 is about 15.2, so 16 whole or partly visible rows each needed a new cell.
    EXPECT_EQ(first, 16) << "667 points of 44-point rows";

    // Dragging from y 600 to y 160 moves the content by 440 points, and the pause before release
    // is expected to leave no fling, so the offset lands on 440, exactly ten rows.
    finger::drag(window, QPoint(180, 600), QPoint(180, 160), 1.0, 20, false);
    testsupport::advance(0.2);
    finger::release(window, QPoint(180, 160));
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 440);
    // Ten 44-point rows have gone past the top, so row 10 comes first.
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), kit::IndexPath({10, 0}));
    EXPECT_EQ(Trips::shown(*table, {20, 0}), "Trip 20");
    // At most one new cell is allowed; the rows that scrolled off gave their cells to the rows
    // that came in.
    EXPECT_LE(trips->cellsMade, first + 1) << "the rows that came took the cells that left";

    table->scrollToRow({99, 0}, kit::TableView::ScrollPosition::Bottom, false);
    // Bottom puts the row's bottom edge on the bottom of the 667-point view.
    EXPECT_EQ(table->rectForRow({99, 0}).bottom() + 1 - table->contentOffset().y(), 667);
    table->scrollToRow({50, 0}, kit::TableView::ScrollPosition::Top, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 50 * 44);
    table->scrollToRow({50, 0}, kit::TableView::ScrollPosition::Middle, false);
    // Middle centres the row: its centre at 50 * 44 + 22 = 2222 minus half of 667 gives an offset
    // of 1888.5.
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 50 * 44 + 22 - 667 / 2.0);
    EXPECT_LE(trips->cellsMade, first + 1);
}

TEST_F(TableViewTest, ATapSelectsARowAndTheDelegateHearsOfIt) {
    show(kit::TableView::Style::Plain, {{"", Trips::rows("Trip", 5)}});
    // onScreen({1, 0}) aims at the middle of the second row.
    finger::tap(window, onScreen({1, 0}));
    EXPECT_EQ(table->indexPathForSelectedRow(), kit::IndexPath({1, 0}));
    EXPECT_TRUE(table->cellForRow({1, 0})->isSelected());
    finger::tap(window, onScreen({3, 0}));
    // Moving the selection reports the old row's deselection before the new row's selection.
    EXPECT_EQ(selections->log, QStringList({"select 0.1", "deselect 0.1", "select 0.3"}));
    EXPECT_FALSE(table->cellForRow({1, 0})->isSelected());

    // The fifth row is now vetoed in willSelect, so tapping it must keep the earlier selection and
    // leave no highlight behind.
    selections->refused = kit::IndexPath{4, 0};
    finger::tap(window, onScreen({4, 0}));
    EXPECT_EQ(table->indexPathForSelectedRow(), kit::IndexPath({3, 0}))
        << "the delegate kept it from selecting";
    EXPECT_FALSE(table->cellForRow({4, 0})->isHighlighted());

    // A drag that starts on a row scrolls without selecting it.
    finger::drag(window, onScreen({2, 0}), onScreen({2, 0}) + QPoint(0, 60), 0.3);
    EXPECT_EQ(table->indexPathForSelectedRow(), kit::IndexPath({3, 0}));
    EXPECT_FALSE(table->cellForRow({2, 0})->isHighlighted());
}

/// Writes down highlights too.
class Highlights : public Selections, public kit::TableViewHighlightDelegate {
public:
    void tableViewDidHighlightRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
        // Writes into the inherited log, so highlight and selection reports show up in one
        // sequence.
        log << QStringLiteral("highlight %1.%2").arg(path.section).arg(path.row);
    }
    void tableViewDidUnhighlightRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
        log << QStringLiteral("unhighlight %1.%2").arg(path.section).arg(path.row);
    }
};

TEST_F(TableViewTest, ADelegateThatListensHearsWhenATouchHighlightsARowAndWhenItEnds) {
    auto highlights = std::make_shared<Highlights>();
    // Assigned before show so that show hands the table the Highlights object, which is both a
    // delegate and a highlight delegate.
    selections = highlights;
    show(kit::TableView::Style::Plain, {{"", Trips::rows("Trip", 3)}, {"", Trips::rows("Stop", 2)}});

    // A press alone highlights row 1 of section 1, before any release.
    finger::press(window, onScreen({1, 1}));
    EXPECT_EQ(highlights->log, QStringList({"highlight 1.1"}));
    finger::release(window, onScreen({1, 1}));
    EXPECT_EQ(highlights->log, QStringList({"highlight 1.1", "unhighlight 1.1", "select 1.1"}))
        << "the highlight ends before the row is selected";

    highlights->log.clear();
    finger::drag(window, onScreen({0, 0}), onScreen({0, 0}) + QPoint(0, 60), 0.3);
    EXPECT_EQ(highlights->log, QStringList({"highlight 0.0", "unhighlight 0.0"}))
        << "a drag taking the touch ends the highlight and selects nothing";

    highlights->log.clear();
    // A selection made in code, then a table that no longer allows selection, so the tap that
    // follows should not report anything.
    table->selectRow({2, 0}, false, kit::TableView::ScrollPosition::None);
    table->setAllowsSelection(false);
    finger::tap(window, onScreen({1, 0}));
    EXPECT_TRUE(highlights->log.isEmpty()) << "neither rows selected in code nor untouchable rows report";
}

TEST_F(TableViewTest, AnAnimatedDeselectionFadesTheHighlight) {
    show(kit::TableView::Style::Plain, {{"", Trips::rows("Trip", 5)}});
    table->selectRow({2, 0}, false, kit::TableView::ScrollPosition::None);
    // Kept before deselecting so that its alpha can be sampled during the fade.
    QWidget* highlight = table->cellForRow({2, 0})->selectedBackgroundView();
    ASSERT_TRUE(highlight->isVisible());
    table->deselectRow({2, 0}, true);
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    // 0.15 s into the fade the alpha is between 0 and 1; after another 0.3 s the view is hidden.
    testsupport::advance(0.15);
    const double alpha = kit::WidgetAlpha::alpha(highlight);
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 1);
    testsupport::advance(0.3);
    EXPECT_FALSE(highlight->isVisible());
    EXPECT_TRUE(selections->log.isEmpty()) << "selection by code tells the delegate nothing";
}

TEST_F(TableViewTest, BatchUpdatesBuildOnlyTheNewRowsAndMoveTheOthers) {
    show(kit::TableView::Style::Plain, {{"", Trips::rows("Trip", 6)}});
    // Selecting Trip 4 first lets the test check that the selection follows its row through the
    // update.
    table->selectRow({4, 0}, false, kit::TableView::ScrollPosition::None);
    kit::TableViewCell* trip3 = table->cellForRow({3, 0});
    // Trip 3's old top, 3 * 44 = 132, is where its move starts.
    const int trip3Top = trip3->y();
    // Cleared so that built holds only the rows asked for during the batch.
    trips->built.clear();

    int completions = 0;
    bool finishedWell = false;
    table->performBatchUpdates(
        [&] {
            // The model changes inside the update block along with the table calls: 6 - 1 + 2 = 7
            // rows, which the table's counts must match.
            trips->sections[0].rows.removeAt(1);
            trips->sections[0].rows.insert(0, "New A");
            trips->sections[0].rows.insert(1, "New B");
            // The expected result shows that deletes name rows by their old index (Trip 1) and
            // inserts name rows by their new index (0 and 1).
            table->deleteRows({{1, 0}}, kit::TableView::RowAnimation::Fade);
            table->insertRows({{0, 0}, {1, 0}}, kit::TableView::RowAnimation::Top);
        },
        [&](bool finished) {
            ++completions;
            finishedWell = finished;
        });
    EXPECT_EQ(trips->built, std::vector<kit::IndexPath>({{0, 0}, {1, 0}}))
        << "only the inserted rows are built";
    // Old row 3 loses one row above it and gains two, so it moves to 3 - 1 + 2 = 4 and keeps its
    // cell.
    EXPECT_EQ(table->cellForRow({4, 0}), trip3) << "Trip 3 is now the fifth row";
    // Trip 4 moves from row 4 to row 5 in the same way, and the selection goes with it.
    EXPECT_EQ(table->indexPathForSelectedRow(), kit::IndexPath({5, 0})) << "the selection follows Trip 4";

    // Halfway through the animation, Trip 3 is between its old top of 132 and its new top of 176.
    testsupport::advance(kit::TableView::kUpdateDuration / 2);
    EXPECT_GT(trip3->y(), trip3Top);
    EXPECT_LT(trip3->y(), 4 * 44);
    EXPECT_EQ(completions, 0);

    // Another full duration ends the animation; the completion runs once and reports that it
    // finished.
    testsupport::advance(kit::TableView::kUpdateDuration);
    EXPECT_EQ(trip3->y(), 4 * 44);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(finishedWell);
    QStringList shown;
    for (int row = 0; row < 7; ++row) {
        shown << Trips::shown(*table, {row, 0});
    }
    EXPECT_EQ(shown, QStringList({"New A", "New B", "Trip 0", "Trip 2", "Trip 3", "Trip 4", "Trip 5"}));
    // Seven rows give seven cells, so the deleted row's cell no longer counts as visible.
    EXPECT_EQ(table->visibleCells().size(), 7u) << "the deleted row's cell went back to the queue";
}

TEST_F(TableViewTest, SectionsComeAndGoInsideABatch) {
    show(kit::TableView::Style::Grouped,
         {{"Today", Trips::rows("Today", 2)}, {"Later", Trips::rows("Later", 2)}});
    QWidget* laterHeader = table->headerViewForSection(1);
    trips->built.clear();
    table->beginUpdates();
    // The model becomes [Later, Favourites]; deleteSections then names old index 0 and
    // insertSections new index 1.
    trips->sections.erase(trips->sections.begin());
    trips->sections.push_back({"Favourites", Trips::rows("Home", 1)});
    table->deleteSections({0}, kit::TableView::RowAnimation::Fade);
    table->insertSections({1}, kit::TableView::RowAnimation::Bottom);
    table->endUpdates();
    // Only the inserted section's single row is built: row 0 of section 1.
    EXPECT_EQ(trips->built, std::vector<kit::IndexPath>({{0, 1}}));
    // The Later header is kept and becomes section 0's header instead of being built again.
    EXPECT_EQ(table->headerViewForSection(0), laterHeader);
    testsupport::advance(1);
    EXPECT_EQ(Trips::shown(*table, {1, 0}), "Later 1");
    EXPECT_EQ(Trips::shown(*table, {0, 1}), "Home 0");
    // Once the animation has run, the kept header sits at its new section-0 rect.
    EXPECT_EQ(laterHeader->geometry(), table->rectForHeaderInSection(0));
}

TEST_F(TableViewTest, UpdatesThatDoNotAddUpReloadTheTable) {
    show(kit::TableView::Style::Plain, {{"", Trips::rows("Trip", 3)}});
    bool completed = false;
    trips->sections[0].rows << "Trip 3"
                            << "Trip 4";
    table->performBatchUpdates(
        [&] {
            // The model gained two rows but the batch announces one, so 3 + 1 is not 5; the table
            // is expected to reload in full to 5 rows and still call the completion shortly after.
            table->insertRows({{3, 0}}, kit::TableView::RowAnimation::Fade);
        },
        [&](bool) { completed = true; });
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    EXPECT_EQ(Trips::shown(*table, {4, 0}), "Trip 4");
    testsupport::advance(0.01);
    EXPECT_TRUE(completed);
}

TEST_F(TableViewTest, PlainHeadersStayAtTheTopWhileTheirRowsPass) {
    show(kit::TableView::Style::Plain,
         {{"Today", Trips::rows("Today", 20)}, {"Later", Trips::rows("Later", 20)}});
    QWidget* today = table->headerViewForSection(0);
    // At offset 300 the first header would be scrolled off, so it is held at the top edge, y 300.
    table->setContentOffset(QPointF(0, 300));
    EXPECT_EQ(today->y(), 300);
    const QRect later = table->rectForHeaderInSection(1);
    // Ten points before the Later header reaches the top edge.
    table->setContentOffset(QPointF(0, later.y() - 10));
    EXPECT_EQ(today->geometry().bottom() + 1, later.y()) << "pushed up by the next section's header";
}

TEST_F(TableViewTest, ATableInsideAPagerScrollsUpAndDownWhileSidewaysDragsTurnThePage) {
    auto* pager = new kit::ScrollView;
    window.addToLayer(pager, kit::Window::Layer::Root);
    pager->setPagingEnabled(true);
    // Two 375-point pages side by side.
    pager->setContentSize(QSizeF(750, 667));
    // The table is a child of the pager's content view instead of a window layer, and it fills the
    // first page.
    table = new kit::TableView(pager->contentView());
    table->setGeometry(0, 0, 375, 667);
    trips = std::make_shared<Trips>(std::vector<Trips::Section>{{"", Trips::rows("Trip", 40)}});
    trips->registerWith(*table);
    table->setDataSource(trips);
    window.show();

    // A vertical drag of 200 points scrolls only the table; the pager stays on page 0.
    finger::drag(window, QPoint(180, 500), QPoint(180, 300), 0.5, 10, false);
    testsupport::advance(0.2);
    finger::release(window, QPoint(180, 300));
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 200);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x(), 0);

    // A 240-point drag to the left turns the pager to its second page while the table keeps its
    // offset.
    finger::drag(window, QPoint(300, 300), QPoint(60, 300), 0.3);
    testsupport::advance(2);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x(), 375);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 200);
}

TEST_F(TableViewTest, RowsOfAutomaticHeightTakeTheirCellsHeight) {
    /// Cells whose content view lays out a block 80 points tall, or a two-line subtitle.
    class Tall : public kit::TableViewDataSource {
    public:
        int tableViewNumberOfRowsInSection(kit::TableView&, int) override { return 2; }
        kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView&,
                                                           const kit::IndexPath& path) override {
            // Cells are made directly rather than dequeued, because this data source registers no
            // factory.
            if (path.row == 1) {
                auto* subtitle = new kit::TableViewCell(kit::TableViewCell::Style::Subtitle, QString());
                subtitle->textLabel()->setText("Central Station");
                subtitle->detailTextLabel()->setText("Platform 4");
                return subtitle;
            }
            auto* cell = new kit::TableViewCell;
            auto* layout = new QVBoxLayout(cell->contentView());
            // With no margins, the row is exactly as tall as the block's fixed 80 points.
            layout->setContentsMargins(0, 0, 0, 0);
            auto* block = new QWidget;
            block->setFixedHeight(80);
            layout->addWidget(block);
            return cell;
        }
    };
    table = new kit::TableView;
    window.addToLayer(table, kit::Window::Layer::Root);
    auto tall = std::make_shared<Tall>();
    table->setRowHeight(kit::TableView::kAutomaticDimension);
    table->setDataSource(tall);
    window.show();
    EXPECT_EQ(table->rectForRow({0, 0}).height(), 80);
    EXPECT_GT(table->rectForRow({1, 0}).height(), 44)
        << "a title and a subtitle need more than one line's row";
    // With kAutomaticDimension, each row takes its cell's height for the table's 375-point width.
    EXPECT_EQ(table->rectForRow({1, 0}).height(), table->cellForRow({1, 0})->heightForWidth(375));
}

TEST_F(TableViewTest, CellsCanComeFromALayout) {
    QStringList errors;
    // Collects layout errors so that a failure can print them and the broken layout can be seen to
    // report one.
    kit::LayoutErrors::setHandler([&](const QString& message) { errors << message; });
    table = new kit::TableView;
    // Registered by layout name rather than by factory; the layout is expected to build a label
    // named streetLabel.
    table->registerCell("Address", "AddressCell");
    kit::TableViewCell* cell = table->dequeueReusableCell("Address", {0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "Address");
    EXPECT_TRUE(cell->findChild<kit::Label*>("streetLabel"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    table->registerCell("Broken", "NoSuchCellLayout");
    // The broken registration yields no cell and reports an error; an identifier that was never
    // registered yields no cell either.
    EXPECT_EQ(table->dequeueReusableCell("Broken"), nullptr);
    EXPECT_FALSE(errors.isEmpty());
    EXPECT_EQ(table->dequeueReusableCell("Unregistered", {0, 0}), nullptr);
    // This table was never added to the window, so the test deletes it itself.
    delete table;
}

} // namespace

namespace {

/// A form: its first row holds a text field in a cell of its own, the rest are trips.
class Form : public Trips {
public:
    // One section of 40 trips, where row 0 shows the form's own first cell instead of a dequeued
    // one.
    Form() : Trips({{"", Trips::rows("Trip", 40)}}) {
        // The field lives in the first cell's content view, so it moves and hides with row 0.
        field = new kit::TextField(first->contentView());
        field->setGeometry(16, 0, 300, 44);
    }
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& table,
                                                       const kit::IndexPath& path) override {
        // Row 0 always gets the same cell, bypassing both the reuse queue and the built record, so
        // the field and its text last as long as the form.
        return path.row == 0 ? first : Trips::tableViewCellForRowAtIndexPath(table, path);
    }

    // Initialised before the constructor body runs, so the field can be placed in it there.
    kit::TableViewCell* first = new kit::TableViewCell;
    kit::TextField* field = nullptr;
};

/// `table` in `window` with a form as its rows, shown.
std::shared_ptr<Form> showForm(kit::Window& window, kit::TableView& table) {
    window.addToLayer(&table, kit::Window::Layer::Root);
    const auto form = std::make_shared<Form>();
    form->registerWith(table);
    table.setDataSource(form);
    window.show();
    // Lets the first layout and showing finish before the test clicks or drags.
    testsupport::processEvents();
    return form;
}

} // namespace

TEST_F(TableViewTest, TheRowThatEditsKeepsEditingWhileItIsScrolledOutOfView) {
    table = new kit::TableView(kit::TableView::Style::Plain);
    const auto form = showForm(window, *table);
    // The click gives the field focus and the keyboard before its row is scrolled away.
    ASSERT_TRUE(glass::click(*form->field));
    const QPoint middle = window.rect().center();
    // A 300-point drag upward, then a second to settle, takes row 0 fully out of the visible
    // content rect.
    glass::drag(window, middle, middle - QPoint(0, 300), 1.0);
    testsupport::advance(1);
    ASSERT_FALSE(table->visibleContentRect().intersects(table->rectForRow(kit::IndexPath::forRow(0, 0))));
    // The typing still reaches the field although its row is out of view.
    glass::type(window, QStringLiteral("Storgatan"));
    EXPECT_TRUE(form->field->isFirstResponder());
    EXPECT_EQ(form->field->text(), "Storgatan");
}

TEST_F(TableViewTest, AFieldWhoseRowWasScrolledOutOfViewEditsWhenAskedAndIsRevealed) {
    // As a form names a field out of view when it is sent: the field's row goes back in place
    // and the keyboard's room reveals it.
    table = new kit::KeyboardAvoidingTableView;
    const auto form = showForm(window, *table);
    const QPoint middle = window.rect().center();
    glass::drag(window, middle, middle - QPoint(0, 300), 1.0);
    testsupport::advance(1);
    const QRect row = table->rectForRow(kit::IndexPath::forRow(0, 0));
    ASSERT_FALSE(table->visibleContentRect().intersects(row));
    ASSERT_FALSE(form->field->isVisible()) << "hidden with its row";

    ASSERT_TRUE(form->field->becomeFirstResponder());
    testsupport::advance(1);
    EXPECT_TRUE(table->visibleContentRect().contains(row)) << "revealed";
    glass::type(window, QStringLiteral("Storgatan"));
    EXPECT_EQ(form->field->text(), "Storgatan");
}

namespace {

/// The first section's header or footer (the parameter) holds a text field, as a list dialog's
/// footer holds a name of the passenger's own.
class FieldInSectionView : public kit::TableViewDelegate {
public:
    explicit FieldInSectionView(bool inHeader) : inHeader(inHeader) {
        // holder is initialised before the body, so the field can be placed in it.
        field = new kit::TextField(holder);
        field->setGeometry(16, 0, 300, 44);
    }
    double tableViewHeightForHeaderInSection(kit::TableView&, int section) override {
        // Only section 0's chosen slot gets a fixed 44 points; every other header or footer asks
        // for kAutomaticDimension.
        return inHeader && section == 0 ? 44 : kit::TableView::kAutomaticDimension;
    }
    double tableViewHeightForFooterInSection(kit::TableView&, int section) override {
        return !inHeader && section == 0 ? 44 : kit::TableView::kAutomaticDimension;
    }
    QWidget* tableViewViewForHeaderInSection(kit::TableView&, int section) override {
        // The same holder is returned every time, so the field and its text survive each time the
        // table asks.
        return inHeader && section == 0 ? holder : nullptr;
    }
    QWidget* tableViewViewForFooterInSection(kit::TableView&, int section) override {
        return !inHeader && section == 0 ? holder : nullptr;
    }

    bool inHeader;
    QWidget* holder = new QWidget;
    kit::TextField* field = nullptr;
};

// The parameter, "header" or "footer", chooses where FieldInSectionView puts the field.
class TableSectionViewEditing : public TableViewTest, public testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(TableSectionViewEditing, TheSectionViewThatEditsKeepsEditingWhileItIsScrolledOutOfViewAndBack) {
    show(kit::TableView::Style::Grouped, {{"", Trips::rows("Trip", 3)}, {"", Trips::rows("Ride", 40)}});
    const auto fieldView = std::make_shared<FieldInSectionView>(std::string(GetParam()) == "header");
    // The delegate is replaced after show, so reloadData makes the table ask again for the section
    // views and heights.
    table->setDelegate(fieldView);
    table->reloadData();
    testsupport::processEvents();
    const QRect held =
        fieldView->inHeader ? table->rectForHeaderInSection(0) : table->rectForFooterInSection(0);
    // The section's view has to start in view so that the click can reach the field.
    ASSERT_TRUE(table->visibleContentRect().contains(held));
    ASSERT_TRUE(glass::click(*fieldView->field));
    glass::type(window, QStringLiteral("Storgatan"));

    const QPoint middle = window.rect().center();
    glass::drag(window, middle, middle - QPoint(0, 300), 1.0);
    testsupport::advance(1);
    ASSERT_FALSE(table->visibleContentRect().intersects(held)) << "out of view";
    EXPECT_TRUE(fieldView->field->isFirstResponder());
    // The keyboard stays up even though the editing view is out of view.
    EXPECT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());
    // Typed while the section view is off screen; the three typed pieces together give the final
    // text.
    glass::type(window, QStringLiteral(" 1"));

    glass::drag(window, middle, middle + QPoint(0, 300), 1.0);
    testsupport::advance(1);
    ASSERT_TRUE(table->visibleContentRect().contains(held)) << "back in view";
    glass::type(window, QStringLiteral("2"));
    EXPECT_TRUE(fieldView->field->isFirstResponder());
    EXPECT_TRUE(fieldView->field->isVisible());
    EXPECT_EQ(fieldView->field->text(), "Storgatan 12");
}

// Names each instance after its parameter, so they show up as header and footer.
INSTANTIATE_TEST_SUITE_P(HeaderAndFooter, TableSectionViewEditing, testing::Values("header", "footer"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(TableViewTest, AListWithAnEmptyFooterEndsAtItsLastRowForADragAndForTheWheel) {
    show(kit::TableView::Style::Plain, {{"", Trips::rows("Trip", 40)}});
    table->setTableFooterView(new QWidget); // no separators under the last row
    testsupport::processEvents();
    // The end offset puts row 39's bottom on the table's bottom edge: its rect bottom plus 1,
    // minus the table's height.
    const double end = table->rectForRow(kit::IndexPath::forRow(39, 0)).bottom() + 1 - table->height();
    const QPoint middle = window.rect().center();
    // This wheel step is expected to stop exactly at end, not past it into the footer.
    glass::wheel(window, middle, -100);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), end);
    glass::drag(window, middle, middle - QPoint(0, 250), 1.0);
    // The drag pulls past the end; three seconds later the offset has settled back on end.
    testsupport::advance(3);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), end) << "back to the last row after the pull";
}
