/*
 * Fills the side menu's two-section table: the first section uses the main cell with icon, line
 * and badge, the second the plain sub-menu cell with only a title. Titles come from the
 * localization by index path, icons from the drawn menu items, and the badge from the order
 * manager's count of active orders.
 */
#include "shell/ORVMenuDataSource.h"

#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVMainMenuItems.h"
#include "booking/ORVOrderManager.h"
#include "core/ORVLocalization.h"
#include "shell/ORVMenuCell.h"
#include "shell/ORVSubMenuCell.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/table/TableView.h"

namespace {

constexpr int kMainRowCount = 3;
constexpr int kSmallRowCount = 2;
/// The trip history row carries the badge; the profile row, last of its section, no line.
constexpr int kHistoryRow = 1;
constexpr int kProfileRow = 2;

QString titleForIndexPath(const kit::IndexPath& indexPath) {
    return ORVLocalization::sharedLocalization().titleForMenuItemWithIndexPath(indexPath);
}

} // namespace

// Rows other than history and profile, row 0 included, get the car icon; the second section gets
// an empty image.
QImage ORVMenuDataSource::imageForIndexPath(const kit::IndexPath& indexPath, bool selected) const {
    if (indexPath.section != 0) {
        return {};
    }
    switch (indexPath.row) {
    case kProfileRow:
        return ORVMainMenuItems::profileSelected(selected);
    case kHistoryRow:
        return ORVMainMenuItems::historySelected(selected);
    default:
        return ORVMainMenuItems::carSelected(selected);
    }
}

int ORVMenuDataSource::badgeCountForIndexPath(const kit::IndexPath& indexPath) const {
    // Decided by the row alone, so only the main section should ask; every other row gets 0.
    return indexPath.row == kHistoryRow ? ORVOrderManager::sharedManager().userActiveOrderCount() : 0;
}

int ORVMenuDataSource::numberOfSectionsInTableView(kit::TableView&) {
    return 2;
}

int ORVMenuDataSource::tableViewNumberOfRowsInSection(kit::TableView&, int section) {
    return section == 0 ? kMainRowCount : kSmallRowCount;
}

kit::TableViewCell* ORVMenuDataSource::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) {
    if (indexPath.section == 1) {
        kit::TableViewCell* cell = tableView.dequeueReusableCell(SubMenuCellIdentifier, indexPath);
        if (cell) {
            cell->textLabel()->setText(titleForIndexPath(indexPath));
        }
        return cell;
    }
    // A cell that is not an ORVMenuCell is dropped, and null is returned.
    auto* cell = qobject_cast<ORVMenuCell*>(tableView.dequeueReusableCell(MenuCellIdentifier, indexPath));
    if (!cell) {
        return nullptr;
    }
    // Row 0 is always drawn as the selected entry: highlighted icon and the regular rather than
    // the light font.
    const bool selected = indexPath.row == 0;
    if (kit::Label* text = cell->textLabel()) {
        text->setText(titleForIndexPath(indexPath));
        text->setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
    }
    if (kit::ImageView* icon = cell->imageView()) {
        const QImage image = imageForIndexPath(indexPath, selected);
        icon->setImage(UIImage_OrvantaLibrary::imageOf(image));
    }
    cell->setIsSelectedRow(selected);
    if (kit::View* separator = cell->separator()) {
        // Example: rows 0 and 1 keep their bottom line, while row 2, the profile, hides it as the
        // last of its section.
        separator->setHidden(indexPath.row == kProfileRow);
    }
    cell->setBadgeLabelCount(badgeCountForIndexPath(indexPath));
    return cell;
}
