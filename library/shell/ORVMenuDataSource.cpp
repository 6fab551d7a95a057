#include "shell/ORVMenuDataSource.h"

#include "artwork/icons/ORVMainMenuItems.h"
#include "booking/ORVOrderManager.h"
#include "core/ORVLocalization.h"

QImage ORVMenuDataSource::imageForIndexPath(const kit::IndexPath& indexPath, bool selected) {
    if (indexPath.section != 0) {
        return {};
    }
    switch (indexPath.row) {
    case 2:
        return ORVMainMenuItems::profileSelected(selected);
    case 1:
        return ORVMainMenuItems::historySelected(selected);
    default:
        return ORVMainMenuItems::carSelected(selected);
    }
}

int ORVMenuDataSource::badgeCountForIndexPath(const kit::IndexPath& indexPath) {
    return indexPath.section == 0 && indexPath.row == 1
               ? ORVOrderManager::sharedManager().userActiveOrderCount()
               : 0;
}

QString ORVMenuDataSource::titleForIndexPath(const kit::IndexPath& indexPath) {
    return ORVLocalization::sharedLocalization().titleForMenuItemWithIndexPath(indexPath);
}
