/*
 * Answers the table's data questions from an ORVTableView's sections model. The section count, row
 * count, cell and row height are each looked up by index. Each falls back to zero or null when the
 * table is not an ORVTableView or no section or row is found.
 */
#include "ui/table/ORVKeyedTableDataSource.h"

#include "ui/table/ORVTableView.h"

int ORVKeyedTableDataSource::numberOfSectionsInTableView(kit::TableView& tableView) {
    const auto* table = qobject_cast<ORVTableView*>(&tableView);
    return table ? static_cast<int>(table->sections().count()) : 0;
}

int ORVKeyedTableDataSource::tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) {
    const auto* table = qobject_cast<ORVTableView*>(&tableView);
    const auto found = table ? table->sections().sectionAtIndex(static_cast<quint64>(section)) : nullptr;
    return found ? static_cast<int>(found->rows().count()) : 0;
}

kit::TableViewCell* ORVKeyedTableDataSource::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                            const kit::IndexPath& indexPath) {
    auto* table = qobject_cast<ORVTableView*>(&tableView);
    const auto row = table ? table->sections().rowAtIndexPath(indexPath) : nullptr;
    // The row itself supplies the cell for this table.
    return row ? row->cellInstanceForRowWithTableView(*table) : nullptr;
}

double ORVKeyedTableDataSource::heightOfRow(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    const auto* table = qobject_cast<ORVTableView*>(&tableView);
    const auto row = table ? table->sections().rowAtIndexPath(indexPath) : nullptr;
    return row ? row->height() : 0;
}

// The delegate's height answer reuses the data source lookup, so both read the same row.
double ORVKeyedTableDataSourceAndDelegate::tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                                                            const kit::IndexPath& indexPath) {
    return heightOfRow(tableView, indexPath);
}
