// A cell the table takes from its reuse queue keeps the size it had for its last row, so no
// resize lays it out again: the table lays it out for the row it now shows.
#include "support/TestSupport.h"

#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/table/TableViewDataSource.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

/// A plain cell with a fare tag that follows its title's text.
class FareCell : public kit::TableViewCell {
public:
    // The fare label exists before layoutSubviews runs here, so a new cell starts laid out.
    explicit FareCell(const QString& reuseIdentifier) : kit::TableViewCell(Style::Default, reuseIdentifier) {
        m_fare = new kit::Label(contentView());
        m_fare->setObjectName(QStringLiteral("fareLabel"));
        m_fare->setText(QStringLiteral("Fare"));
        layoutSubviews();
    }

    void layoutSubviews() override {
        kit::TableViewCell::layoutSubviews();
        if (!m_fare) {
            return; // still being made
        }
        // The tag starts 8 past the end of the title text, so it must move whenever the title's
        // width changes, even when the cell's size does not.
        const int end = textLabel()->x() + textLabel()->sizeHint().width();
        m_fare->setGeometry(end + 8, 0, m_fare->sizeHint().width(), height());
    }

private:
    kit::Label* m_fare = nullptr;
};

using CellMaker = std::function<kit::TableViewCell*(const QString& reuseIdentifier)>;

/// One section of rows, each a title and a detail (empty for none), in reused cells.
class Rows : public kit::TableViewDataSource {
public:
    Rows(CellMaker make, QList<QStringList> rows) : make(std::move(make)), rows(std::move(rows)) {}

    int tableViewNumberOfRowsInSection(kit::TableView&, int) override { return int(rows.size()); }
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& table,
                                                       const kit::IndexPath& path) override {
        // Every row uses the identifier "Row", so after reloadData the same cells come back for
        // other rows.
        kit::TableViewCell* cell = table.dequeueReusableCell(QStringLiteral("Row"));
        if (!cell) {
            cell = make(QStringLiteral("Row"));
        }
        fill(*cell, rows[path.row]);
        return cell;
    }

    static void fill(kit::TableViewCell& cell, const QStringList& texts) {
        // QStringList::value answers an empty string past the end, so a title-only row clears any
        // old detail.
        cell.textLabel()->setText(texts.value(0));
        // Skipped when the cell's style has no detail label.
        if (kit::Label* detail = cell.detailTextLabel()) {
            detail->setText(texts.value(1));
        }
    }

    CellMaker make;
    QList<QStringList> rows;
};

/// Where each label of `cell` stands, and whether it shows.
QStringList placesOfLabels(const kit::TableViewCell& cell) {
    QStringList places;
    // Both cells come from the same maker, so their labels are found in the same order and the
    // lists line up.
    for (const kit::Label* label : cell.findChildren<kit::Label*>()) {
        const QRect at = label->geometry();
        places << QStringLiteral("%1 %2 %3,%4 %5x%6")
                      .arg(label->objectName(), label->isVisibleTo(&cell) ? "shown" : "hidden")
                      .arg(at.x())
                      .arg(at.y())
                      .arg(at.width())
                      .arg(at.height());
    }
    return places;
}

// before fills the table first; after replaces the rows, so reused cells must show different
// texts.
struct Case {
    const char* name;
    CellMaker make;
    QList<QStringList> before;
    QList<QStringList> after;
};

class TableCellReuse : public testing::TestWithParam<Case> {};

TEST_P(TableCellReuse, AReusedCellOfTheSameSizeIsLaidOutForItsNewRow) {
    const Case& given = GetParam();
    kit::Window window;
    auto* table = new kit::TableView;
    // A fixed row height gives every cell one size, so reuse never resizes a cell.
    table->setRowHeight(60);
    window.addToLayer(table, kit::Window::Layer::Root);
    auto rows = std::make_shared<Rows>(given.make, given.before);
    table->setDataSource(rows);
    window.show();
    testsupport::advance(0.1);
    // Every before row is on screen, so all cells exist before the reload.
    ASSERT_EQ(table->visibleCells().size(), size_t(given.before.size()));

    rows->rows = given.after;
    // Reloading makes the table take cells from its reuse queue for the new rows.
    table->reloadData();
    testsupport::advance(0.1);

    for (int row = 0; row < int(given.after.size()); ++row) {
        const kit::TableViewCell* shown = table->cellForRow({row, 0});
        ASSERT_NE(shown, nullptr);
        // A cell the table never used, filled and laid out at the shown cell's size, is the
        // reference for where each label belongs.
        std::unique_ptr<kit::TableViewCell> fresh(given.make(QString()));
        Rows::fill(*fresh, given.after[row]);
        fresh->resize(shown->size());
        fresh->layoutSubviews();
        // Compares every label's name, visibility and geometry.
        EXPECT_EQ(placesOfLabels(*shown), placesOfLabels(*fresh))
            << "row " << row << ": " << given.after[row].join(" / ").toStdString();
    }
}

// Subtitle rows switch between an empty and a filled detail; fare cells get titles of other
// widths, which moves the fare tag. Each name becomes a test name, so it holds no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cells, TableCellReuse,
    testing::Values(
        Case{
            "SubtitleRowsWithAndWithoutDetail",
            [](const QString& id) { return new kit::TableViewCell(kit::TableViewCell::Style::Subtitle, id); },
            {{"Eco-friendly car", ""}, {"Estate car", ""}, {"Car on its way", "Get a notification"}},
            {{"Car on its way", "Get a notification"},
             {"Rate your trip", "After the trip"},
             {"Estate car", ""}}},
        Case{"TitlesOfOtherLengths",
             [](const QString& id) { return new FareCell(id); },
             {{"Airport"}, {"Central Station"}, {"Old Town"}},
             {{"Central Station"}, {"Old Town"}, {"Airport"}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
