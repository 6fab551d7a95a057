/*
 * A row's height defaults to the table's rowHeight(), while headers and footers ask for the
 * automatic dimension and leave the choice to the table.
 */
#include "kit/ui/table/TableViewDelegate.h"

#include "kit/ui/table/TableView.h"

namespace kit {

double TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    (void)indexPath;
    return tableView.rowHeight();
}

double TableViewDelegate::tableViewHeightForHeaderInSection(TableView& tableView, int section) {
    (void)tableView;
    (void)section;
    return TableView::kAutomaticDimension;
}

double TableViewDelegate::tableViewHeightForFooterInSection(TableView& tableView, int section) {
    (void)tableView;
    (void)section;
    return TableView::kAutomaticDimension;
}

} // namespace kit
