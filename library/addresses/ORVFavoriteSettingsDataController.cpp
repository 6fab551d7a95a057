/*
 * Supplies rows for the favourites settings table from a list that the address manager returns for
 * the signed-in user. The list is read once at construction and again only in updateFavorites,
 * which also reloads the attached table. Between those calls, the rows reflect the last read.
 */
#include "addresses/ORVFavoriteSettingsDataController.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "addresses/DbFavorite.h"
#include "addresses/DbFavorite_OrvantaLibrary.h"
#include "addresses/ORVAddressManager.h"
#include "artwork/icons/ORVBrandColor.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaLibraryDelegate.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/store/FetchRequest.h"
#include "kit/store/ManagedObjectContext.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableViewCell.h"

ORVFavoriteSettingsDataController::ORVFavoriteSettingsDataController() : m_favorites(allFavorites()) {}

QList<std::shared_ptr<DbFavorite>> ORVFavoriteSettingsDataController::allFavorites() {
    // With no signed-in user, an empty username is passed on.
    const auto user = ORVUserManager::sharedManager().currentUser();
    return ORVAddressManager::favoritesOf(user ? user->username() : QString());
}

void ORVFavoriteSettingsDataController::updateFavorites() {
    m_favorites = allFavorites();
    // Because this is a QPointer, the reload is skipped when no table was set or the table has
    // been destroyed.
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

int ORVFavoriteSettingsDataController::tableViewNumberOfRowsInSection(kit::TableView&, int) {
    return int(m_favorites.size());
}

kit::TableViewCell*
ORVFavoriteSettingsDataController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                  const kit::IndexPath& indexPath) {
    // New cells are styled once when created. A dequeued cell keeps its styling and only gets new
    // texts below.
    kit::TableViewCell* cell = tableView.dequeueReusableCell(FavoriteCellIdentifier);
    if (!cell) {
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Subtitle, FavoriteCellIdentifier);
        cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Gray);
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
        const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
        cell->textLabel()->setTextColor(dark);
        cell->detailTextLabel()->setTextColor(dark);
        cell->textLabel()->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
        cell->detailTextLabel()->setFont(
            ORVBrandFont::font(&OrvantaLibraryDelegate::standardLightFontWithSize, 13));
    }
    // value() yields a null pointer for a row outside the list, which leaves both texts empty.
    const auto favorite = m_favorites.value(indexPath.row);
    const auto address = favorite ? favorite->address() : nullptr;
    const QString addressText =
        address ? DbAddress_OrvantaLibrary::addressDisplayString(*address) : QString();
    // With a custom label, the label is the title and the address is the subtitle. Otherwise the
    // address is the title and its city is the subtitle.
    if (favorite && DbFavorite_OrvantaLibrary::hasCustomLabel(*favorite)) {
        cell->textLabel()->setText(DbFavorite_OrvantaLibrary::favoriteDisplayString(*favorite));
        cell->detailTextLabel()->setText(addressText);
    } else {
        cell->textLabel()->setText(addressText);
        cell->detailTextLabel()->setText(address ? address->city() : QString());
    }
    return cell;
}
