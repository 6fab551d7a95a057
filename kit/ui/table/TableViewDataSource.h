#pragma once

#include "kit/ui/table/IndexPath.h"

#include <QString>

namespace kit {

class TableView;
class TableViewCell;

/// What a table shows: how many sections and rows, the cell of each row, and the titles of
/// default section headers and footers. The counts and cells are required.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView& tableView) {
        (void)tableView;
        return 1;
    }
    virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
    /// The cell for a row, usually from `TableView::dequeueReusableCell`; the table takes it
    /// into its view (a cell made for one row only stays the data source's to hand out again).
    virtual TableViewCell* tableViewCellForRowAtIndexPath(TableView& tableView,
                                                          const IndexPath& indexPath) = 0;
    /// A title for a default header; nothing (empty) for none.
    virtual QString tableViewTitleForHeaderInSection(TableView& tableView, int section) {
        (void)tableView;
        (void)section;
        return {};
    }
    virtual QString tableViewTitleForFooterInSection(TableView& tableView, int section) {
        (void)tableView;
        (void)section;
        return {};
    }
};

} // namespace kit
