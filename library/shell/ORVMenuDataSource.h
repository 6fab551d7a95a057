#pragma once

#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableViewDataSource.h"

#include <QImage>
#include <QString>

/// The side menu's table: section 0 the three main entries (booking, trip history with the
/// active-order badge, profile), section 1 the two small ones (corporate customer, about).
class ORVMenuDataSource : public kit::TableViewDataSource {
public:
    /// Reuse identifiers of the two kinds of row; the menu registers a layout for each.
    static inline const QString MenuCellIdentifier = QStringLiteral("MenuCell");
    static inline const QString SubMenuCellIdentifier = QStringLiteral("SubMenuCell");

    bool isIndexPathMenuItem(const kit::IndexPath& indexPath) const { return indexPath.section == 0; }
    /// The main entry a row reports: the row itself below 3, else 0.
    int menuItemForIndexPath(const kit::IndexPath& indexPath) const {
        return indexPath.row < 3 ? indexPath.row : 0;
    }
    /// The small entry a row reports: 0 for the first row, 1 for any other.
    int subMenuItemForIndexPath(const kit::IndexPath& indexPath) const { return indexPath.row == 0 ? 0 : 1; }
    /// The drawn icon of a main entry (selected or not); nothing for a small entry.
    QImage imageForIndexPath(const kit::IndexPath& indexPath, bool selected) const;
    /// The passenger's active orders on the trip history row, else 0.
    int badgeCountForIndexPath(const kit::IndexPath& indexPath) const;

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;
};
