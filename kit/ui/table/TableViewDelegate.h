#pragma once

#include "kit/ui/scroll/ScrollViewDelegate.h"
#include "kit/ui/table/IndexPath.h"

#include <optional>

class QWidget;

namespace kit {

class TableView;
class TableViewCell;

/// How a table lays out and what it tells about selection. Every method is optional; a table's
/// delegate also hears of its scrolling (`ScrollViewDelegate`).
class TableViewDelegate : public ScrollViewDelegate {
public:
    /// The row's height; the table's `rowHeight()` by default (`TableView::kAutomaticDimension`:
    /// the cell's own height for the table's width).
    virtual double tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
    /// A section header's height; `TableView::kAutomaticDimension` (the default) takes the
    /// table's `sectionHeaderHeight()` or, when that is automatic too, the style's default.
    virtual double tableViewHeightForHeaderInSection(TableView& tableView, int section);
    virtual double tableViewHeightForFooterInSection(TableView& tableView, int section);
    /// A header view of the delegate's own (the table takes it); null for the default header.
    virtual QWidget* tableViewViewForHeaderInSection(TableView& tableView, int section) {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    virtual QWidget* tableViewViewForFooterInSection(TableView& tableView, int section) {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    /// A cell is about to show for a row: the last chance to style it.
    virtual void tableViewWillDisplayCell(TableView& tableView, TableViewCell& cell,
                                          const IndexPath& indexPath) {
        (void)tableView;
        (void)cell;
        (void)indexPath;
    }
    /// A tap is about to select a row: the row to select instead, or none to select nothing.
    virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView& tableView,
                                                                       const IndexPath& indexPath) {
        (void)tableView;
        return indexPath;
    }
    virtual void tableViewDidSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
    virtual void tableViewDidDeselectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
};

} // namespace kit
