/*
 * Tests the keyed table model. It covers sections and rows found by key, data or cell, lists that
 * end at their first null, and index operations that change nothing when out of range. It also
 * covers how a row's height and cell are chosen, and a data source that reads an ORVTableView's
 * sections on every call. CountingCell counts how often rows fill it and keeps the data it last
 * showed. That lets tests tell a kept cell from one refilled on each request. Rows come either
 * from a cell instance or from a cell class.
 */
#include "support/TestSupport.h"

#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"
#include "ui/table/ORVTableViewCell.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

using Row = std::shared_ptr<ORVTableViewRow>;

/// A cell class that counts how often rows fill it.
class CountingCell : public ORVTableViewCell {
    Q_OBJECT
public:
    using ORVTableViewCell::ORVTableViewCell;
    // The class height a class-built row falls back to, 88 in the tests below.
    static double cellHeight() { return 88; }
    // Counts each fill and keeps the row's data, so tests see how often a cell was updated and
    // with what.
    void updateCellWithRow(ORVTableViewRow& row) override {
        ++updates;
        shown = row.data();
    }
    int updates = 0;
    QVariant shown;
};

// The descriptor for CountingCell that the class-built rows below use.
const ORVTableViewCellClass kCountingCell = ORVTableViewCellClass::of<CountingCell>();

// A row with a key and its own cell, which is made here without a parent.
Row keyed(const QString& key) {
    return ORVTableViewRow::rowWithKey(key, new kit::TableViewCell);
}

} // namespace

TEST(TableModel, SectionsAndRowsAreFoundByKeyInOrderAndAbsenceIsNullOrNotFound) {
    ORVTableView table;
    ORVTableViewSections& sections = table.sections();
    const Row first = keyed("name");
    const Row second = keyed("name");
    // The list ends at its nullptr, so the "never read" section is never added and the count is 2.
    sections.addSections({ORVTableViewSection::sectionWithKey("personal", {first, keyed("phone")}),
                          ORVTableViewSection::sectionWithKey("payment", {second}), nullptr,
                          ORVTableViewSection::sectionWithKey("never read", {})});
    ASSERT_EQ(sections.count(), 2u);
    EXPECT_EQ(sections.sectionWithKey("unknown"), nullptr);
    EXPECT_EQ(sections.indexOfSectionWithKey("unknown"), ORVNotFound);
    EXPECT_EQ(sections.indexOfSectionWithKey("payment"), 1);
    // Two rows share the key "name": lookup returns the first in order, the one in "personal", at
    // row 0 of section 0.
    EXPECT_EQ(sections.rowWithKey("name"), first);
    EXPECT_EQ(sections.indexPathOfFirstRowWithKey("name"), kit::IndexPath::forRow(0, 0));
    EXPECT_EQ(sections.indexPathOfFirstRowWithKey("missing"), std::nullopt);

    // After the key "name" is removed, the first section keeps only "phone", and lookup finds the
    // row in "payment".
    sections.removeRowsWithKeys({"name"});
    EXPECT_EQ(sections.rowWithKey("name"), second);
    EXPECT_EQ(sections.sectionAtIndex(0)->rows().count(), 1u);
}

TEST(TableModel, VariadicListsEndAtTheirFirstNullAndEmptyValuesNeverMatch) {
    // The row after the nullptr is dropped, which leaves an empty section.
    const auto empty = ORVTableViewSection::sectionWithKey("empty", {nullptr, keyed("after")});
    EXPECT_EQ(empty->rows().count(), 0u);
    // A new section's header height is this tiny positive value rather than 0.
    EXPECT_EQ(empty->sectionHeaderHeight(), 2.2250738585072014e-308);

    ORVTableViewRows rows;
    const Row withData = ORVTableViewRow::rowWithCellClass(kCountingCell, "a", QVariant(7), true);
    // The first row has neither key nor data; the second is built from a class, so it has no cell
    // instance yet.
    rows.addRows({ORVTableViewRow::rowWithCellInstance(new kit::TableViewCell), withData});
    // An empty key, an invalid QVariant and a null cell match nothing, even though a row here
    // lacks a key, data or an instance.
    EXPECT_EQ(rows.rowWithKey(QString()), nullptr);
    EXPECT_EQ(rows.indexOfRowWithData(QVariant(7)), 1);
    EXPECT_EQ(rows.rowWithData(QVariant()), nullptr);
    EXPECT_EQ(rows.indexOfRowWithCellInstance(nullptr), ORVNotFound);
}

TEST(TableModel, IndexOperationsOutsideTheListChangeNothing) {
    ORVTableViewSections sections;
    sections.addSection(ORVTableViewSection::sectionWithKey("only", {keyed("a")}));
    // With one section, index 5 and a remove at 3 lie past the end, and a replace at 1 equals the
    // count; row 4 and section 9 are outside too, so none of these calls change anything.
    sections.insertSection(ORVTableViewSection::sectionWithRows({}), 5);
    sections.replaceSection(ORVTableViewSection::sectionWithRows({}), 1);
    sections.removeSectionAtIndex(3);
    sections.removeRowAtIndexPath(kit::IndexPath::forRow(4, 0));
    sections.removeRowAtIndexPath(kit::IndexPath::forRow(0, 9));
    EXPECT_EQ(sections.count(), 1u);
    EXPECT_EQ(sections.sectionAtIndex(0)->rows().count(), 1u);
    EXPECT_EQ(sections.sectionAtIndex(1), nullptr);
    EXPECT_EQ(sections.rowAtIndexPath(kit::IndexPath::forRow(1, 0)), nullptr);
    // A negative row reads as nothing rather than counting back from the end.
    EXPECT_EQ(sections.rowAtIndexPath(kit::IndexPath::forRow(-1, 0)), nullptr);
}

TEST(TableModel, RowHeightsFollowTheFixedHeightThenTheCellThenTheClass) {
    auto* cell = new kit::TableViewCell;
    // A row with a cell instance and no fixed height takes the cell's height, 60.
    cell->resize(320, 60);
    const Row ready = ORVTableViewRow::rowWithCellInstance(cell);
    EXPECT_EQ(ready->height(), 60);
    ready->setHeight(44.3);
    // The fixed height is kept in single precision, so 44.3 reads back as the nearest float,
    // 44.29999923706055.
    EXPECT_EQ(ready->height(), 44.29999923706055);
    // A class-built row takes CountingCell's 88 unless it is given a fixed height such as 30.5.
    EXPECT_EQ(ORVTableViewRow::rowWithCellClass(kCountingCell, "k", {}, true)->height(), 88);
    EXPECT_EQ(ORVTableViewRow::rowWithCellClass(kCountingCell, "k", {}, true, 30.5)->height(), 30.5);
    // With nothing to take a height from, the row reports 0.
    EXPECT_EQ(ORVTableViewRow("k", std::nullopt, 0, {}, false, std::nullopt).height(), 0);
}

TEST(TableModel, BuiltCellsAreKeptOrReusedByStyleAndClass) {
    ORVTableView table;
    table.resize(320, 400);
    const Row kept = ORVTableViewRow::rowWithCellClass(kCountingCell, "kept", QVariant(1), false);
    // With dequeuing off, the row builds its cell once and keeps it: the second call returns the
    // same cell, which was filled only once, and cellInstance() returns it.
    auto* keptCell = qobject_cast<CountingCell*>(kept->cellInstanceForRowWithTableView(table));
    ASSERT_NE(keptCell, nullptr);
    EXPECT_EQ(kept->cellInstanceForRowWithTableView(table), keptCell);
    EXPECT_EQ(keptCell->updates, 1);
    EXPECT_EQ(kept->cellInstance(), keptCell);

    const Row reused = ORVTableViewRow::rowWithCellClass(kCountingCell, "reused", QVariant(2), true);
    // With dequeuing on, the row does not keep the cell, so cellInstance() stays null, though the
    // cell still shows the row's data, 2.
    auto* reusedCell = qobject_cast<CountingCell*>(reused->cellInstanceForRowWithTableView(table));
    ASSERT_NE(reusedCell, nullptr);
    reused->cellInstanceForRowWithTableView(table);
    EXPECT_EQ(reused->cellInstance(), nullptr);
    EXPECT_EQ(reusedCell->shown, QVariant(2));

    const Row styled = ORVTableViewRow::rowWithCellClass(kCountingCell, 1, "styled", {}, true);
    // The reuse identifier is the style number followed by the class name; a row made without a
    // style gets "0".
    EXPECT_EQ(styled->reuseIdentifier(), "1CountingCell");
    EXPECT_EQ(reused->reuseIdentifier(), "0CountingCell");
    delete reusedCell;
}

TEST(TableModel, ABuiltCellBelongsToItsTableSoADroppedOneGoesWithIt) {
    QPointer<kit::TableViewCell> dropped;
    {
        ORVTableView table;
        const Row row = ORVTableViewRow::rowWithCellClass(kCountingCell, "k", {}, true);
        // The built cell is parented to the table and starts hidden, so when the table is
        // destroyed at the end of the block the cell goes with it and the QPointer turns null.
        dropped = row->cellInstanceForRowWithTableView(table);
        ASSERT_NE(dropped, nullptr);
        EXPECT_NE(dropped->parent(), nullptr);
        EXPECT_TRUE(dropped->isHidden());
    }
    EXPECT_TRUE(dropped.isNull());
}

TEST(TableModel, ADequeuableRowTakesAWaitingCellOfItsIdentifierAndUpdatesItEachTime) {
    ORVTableView table;
    // Registered under "0CountingCell", the identifier that a style-0 CountingCell row asks for.
    auto* waiting = new CountingCell(kit::TableViewCell::Style::Default, "0CountingCell", &table);
    table.registerCell("0CountingCell", [waiting](const QString&) -> kit::TableViewCell* { return waiting; });
    const Row row = ORVTableViewRow::rowWithCellClass(kCountingCell, "k", QVariant(3), true);
    EXPECT_EQ(row->cellInstanceForRowWithTableView(table), waiting);
    EXPECT_EQ(row->cellInstanceForRowWithTableView(table), waiting);
    // The same waiting cell is returned both times and is filled on each call.
    EXPECT_EQ(waiting->updates, 2);
    delete waiting;
}

TEST(TableModel, PreviousIndexPathDoesNotSkipAnEmptySection) {
    ORVTableView table;
    // Sections: rows a and b, then an empty section, then c.
    table.sections().addSections({ORVTableViewSection::sectionWithRows({keyed("a"), keyed("b")}),
                                  ORVTableViewSection::sectionWithRows({}),
                                  ORVTableViewSection::sectionWithRows({keyed("c")})});
    EXPECT_EQ(table.previousIndexPath(kit::IndexPath::forRow(1, 0)), kit::IndexPath::forRow(0, 0));
    // From row 0 of the empty section 1, the previous path is the last row of section 0.
    EXPECT_EQ(table.previousIndexPath(kit::IndexPath::forRow(0, 1)), kit::IndexPath::forRow(1, 0));
    // From c, the section before is empty and is not skipped, so there is no previous path; the
    // very first row has none either.
    EXPECT_EQ(table.previousIndexPath(kit::IndexPath::forRow(0, 2)), std::nullopt);
    EXPECT_EQ(table.previousIndexPath(kit::IndexPath::forRow(0, 0)), std::nullopt);
}

#include "TableModel_test.moc"

TEST(TableModel, AKeyedDataSourceShowsTheAskingTablesModelAsItStands) {
    ORVTableView table;
    table.resize(320, 400);
    auto* ready = new kit::TableViewCell;
    // A ready cell with a fixed height of 30 and a class-built row that keeps its cell, followed
    // by an empty section.
    table.sections().addSections({ORVTableViewSection::sectionWithRows(
                                      {ORVTableViewRow::rowWithCellInstance(ready, 30),
                                       ORVTableViewRow::rowWithCellClass(kCountingCell, "built", {}, false)}),
                                  ORVTableViewSection::sectionWithRows({})});
    // Holds no model of its own; each call reads the sections of the table it is handed.
    ORVKeyedTableDataSourceAndDelegate source;

    EXPECT_EQ(source.numberOfSectionsInTableView(table), 2);
    EXPECT_EQ(source.tableViewNumberOfRowsInSection(table, 0), 2);
    EXPECT_EQ(source.tableViewNumberOfRowsInSection(table, 1), 0);
    EXPECT_EQ(source.tableViewCellForRowAtIndexPath(table, kit::IndexPath::forRow(0, 0)), ready);
    EXPECT_NE(qobject_cast<CountingCell*>(
                  source.tableViewCellForRowAtIndexPath(table, kit::IndexPath::forRow(1, 0))),
              nullptr);
    EXPECT_EQ(source.tableViewHeightForRowAtIndexPath(table, kit::IndexPath::forRow(0, 0)), 30);

    table.sections().removeSectionAtIndex(1);
    EXPECT_EQ(source.numberOfSectionsInTableView(table), 1) << "the model as it stands, not as it was";

    // Past the last section, past the last row, or a negative row: each gives no cell and a height
    // of 0.
    for (const kit::IndexPath& outside :
         {kit::IndexPath::forRow(0, 1), kit::IndexPath::forRow(2, 0), kit::IndexPath::forRow(-1, 0)}) {
        EXPECT_EQ(source.tableViewCellForRowAtIndexPath(table, outside), nullptr);
        EXPECT_EQ(source.tableViewHeightForRowAtIndexPath(table, outside), 0);
    }
    EXPECT_EQ(source.tableViewNumberOfRowsInSection(table, -1), 0);

    // A plain kit::TableView has no sections, so every answer is 0 or null.
    kit::TableView plain;
    EXPECT_EQ(source.numberOfSectionsInTableView(plain), 0) << "only a keyed table has a model";
    EXPECT_EQ(source.tableViewNumberOfRowsInSection(plain, 0), 0);
    EXPECT_EQ(source.tableViewCellForRowAtIndexPath(plain, kit::IndexPath::forRow(0, 0)), nullptr);
    EXPECT_EQ(ORVKeyedTableDataSource::heightOfRow(plain, kit::IndexPath::forRow(0, 0)), 0);
}
