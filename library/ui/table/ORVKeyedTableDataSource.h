#pragma once

#include "kit/ui/table/TableViewDataSource.h"
#include "kit/ui/table/TableViewDelegate.h"

/// The data source of a screen whose table is an `ORVTableView` showing its keyed model as it
/// stands: as many sections and rows as the model holds and each row's cell
/// (`ORVTableViewRow::cellInstanceForRowWithTableView`). The model is the asking table's own; a
/// table that is not an `ORVTableView` shows nothing. A screen overrides only the answers it
/// gives otherwise (and may start from these).
class ORVKeyedTableDataSource : public kit::TableViewDataSource {
public:
    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;

    /// The model row's height (`ORVTableViewRow::height`), 0 outside the model: the answer to
    /// `kit::TableViewDelegate::tableViewHeightForRowAtIndexPath` for a screen whose table
    /// delegate comes from elsewhere.
    static double heightOfRow(kit::TableView& tableView, const kit::IndexPath& indexPath);
};

/// The same data source, and the table's delegate as far as row heights go: each row is as high
/// as its model row says.
class ORVKeyedTableDataSourceAndDelegate : public ORVKeyedTableDataSource, public kit::TableViewDelegate {
public:
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
};
