/*
 * Supplies the profile menu's rows. A row index maps to an Item, and that Item both indexes kTexts
 * for the title and summary text keys and picks the icon. tableViewCellForRowAtIndexPath dequeues
 * an ORVMyProfileTableViewCell and fills its labels and image view from these lookups.
 */
#include "account/ORVMyProfileDataSource.h"

#include "account/ORVMyProfileTableViewCell.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVFavoriteMenuIcon.h"
#include "artwork/icons/ORVProfileMenuItems.h"
#include "core/ORVTexts.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableView.h"

namespace {

struct ItemTexts {
    const char* title;
    const char* summary;
};

// The entry order must match the Item values, because an Item is used directly as the array index.
// For example, row 7 falls to the default case, giving Settings (3) and so the key
// "menu_settings".
constexpr ItemTexts kTexts[] = {{"settings_personal_data", "settings_personal_data_summary"},
                                {"settings_favorites", "settings_favorites_summary"},
                                {"settings_payment", "settings_payment_summary"},
                                {"menu_settings", "menu_settings_summary"}};

using ORVTexts::text;

} // namespace

ORVMyProfileDataSource::Item ORVMyProfileDataSource::itemForIndex(int index) {
    // Any index other than 0, 1 or 2, negative ones included, becomes Settings, so kTexts is never
    // indexed out of range.
    switch (index) {
    case 0:
        return PersonalData;
    case 1:
        return Favorites;
    case 2:
        return Payment;
    default:
        return Settings;
    }
}

QString ORVMyProfileDataSource::textLabelTextForIndexPath(const kit::IndexPath& indexPath) {
    return text(kTexts[itemForIndexPath(indexPath)].title);
}

QString ORVMyProfileDataSource::detailLabelTextForIndexPath(const kit::IndexPath& indexPath) {
    return text(kTexts[itemForIndexPath(indexPath)].summary);
}

QImage ORVMyProfileDataSource::imageForIndexPath(const kit::IndexPath& indexPath) {
    switch (itemForIndexPath(indexPath)) {
    case PersonalData:
        return ORVProfileMenuItems::personalImage();
    case Favorites:
        return ORVFavoriteMenuIcon::image();
    case Payment:
        return ORVProfileMenuItems::paymentsImage();
    case Settings:
        // Settings falls through to the final return, which also covers any value outside the
        // enum.
        break;
    }
    return ORVProfileMenuItems::settingsImage();
}

int ORVMyProfileDataSource::numberOfSectionsInTableView(kit::TableView&) {
    return 1;
}

int ORVMyProfileDataSource::tableViewNumberOfRowsInSection(kit::TableView&, int) {
    return 4;
}

kit::TableViewCell* ORVMyProfileDataSource::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                           const kit::IndexPath& indexPath) {
    auto* cell =
        qobject_cast<ORVMyProfileTableViewCell*>(tableView.dequeueReusableCell(CellIdentifier, indexPath));
    // If the dequeued cell is missing or of another class, the method returns null rather than
    // dereferencing it.
    if (!cell) {
        return nullptr;
    }
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    if (kit::Label* title = cell->textLabel()) {
        title->setText(textLabelTextForIndexPath(indexPath));
        title->setTextColor(dark);
    }
    if (kit::Label* detail = cell->detailTextLabel()) {
        detail->setText(detailLabelTextForIndexPath(indexPath));
        detail->setTextColor(dark);
    }
    if (kit::ImageView* image = cell->imageView()) {
        const QImage icon = imageForIndexPath(indexPath);
        // Each label and the image view is filled only if its outlet exists, because the cell's
        // outlets may be null.
        image->setImage(UIImage_OrvantaLibrary::imageOf(icon));
    }
    return cell;
}
