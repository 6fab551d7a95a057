#pragma once

#include "kit/ui/table/IndexPath.h"

namespace kit {

class TableView;

/// A table's delegate that also implements this hears when a touch highlights a row and when
/// that highlight ends (the touch lifted, or taken by a gesture), before any selection the
/// touch makes. Only touches report: rows highlighted or selected in code do not.
class TableViewHighlightDelegate {
public:
    virtual ~TableViewHighlightDelegate() = default;
    virtual void tableViewDidHighlightRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;
    virtual void tableViewDidUnhighlightRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;
};

} // namespace kit
