#pragma once

#include "kit/ui/table/IndexPath.h"

#include <QImage>
#include <QString>

/// The side menu's entries: section 0 the three main entries (booking, trip history, profile),
/// section 1 the two small ones (corporate customer, about).
class ORVMenuDataSource {
public:
    static bool isIndexPathMenuItem(const kit::IndexPath& indexPath) { return indexPath.section == 0; }
    static int menuItemForIndexPath(const kit::IndexPath& indexPath) {
        return indexPath.row < 3 ? indexPath.row : 0;
    }
    static int subMenuItemForIndexPath(const kit::IndexPath& indexPath) { return indexPath.row == 0 ? 0 : 1; }
    static QImage imageForIndexPath(const kit::IndexPath& indexPath, bool selected);
    static int badgeCountForIndexPath(const kit::IndexPath& indexPath);
    static QString titleForIndexPath(const kit::IndexPath& indexPath);
    static int numberOfSections() { return 2; }
    static int numberOfRowsInSection(int section) { return section == 0 ? 3 : 2; }
};
