#include "addresses/ORVFavoriteSettingsDataController.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "addresses/DbFavorite.h"
#include "addresses/DbFavorite_OrvantaLibrary.h"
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
    const auto user = ORVUserManager::sharedManager().currentUser();
    kit::FetchRequest request(DbFavorite::entityName());
    request.setPredicate(
        kit::Predicate::equals(DbFavorite::Key::username, user ? user->username() : QString()));
    request.setSortDescriptors({kit::SortDescriptor(DbFavorite::Key::dateAdded, false)});
    QList<std::shared_ptr<DbFavorite>> favorites;
    const auto objects = NSManagedObjectContext_OrvantaLibrary::sharedContext().executeFetchRequest(request);
    for (const auto& object : objects.value_or(QList<kit::ManagedObjectPtr>{})) {
        if (auto favorite = std::dynamic_pointer_cast<DbFavorite>(object)) {
            favorites << favorite;
        }
    }
    return favorites;
}

void ORVFavoriteSettingsDataController::updateFavorites() {
    m_favorites = allFavorites();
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
    const auto favorite = m_favorites.value(indexPath.row);
    const auto address = favorite ? favorite->address() : nullptr;
    const QString addressText =
        address ? DbAddress_OrvantaLibrary::addressDisplayString(*address) : QString();
    if (favorite && DbFavorite_OrvantaLibrary::hasCustomLabel(*favorite)) {
        cell->textLabel()->setText(DbFavorite_OrvantaLibrary::favoriteDisplayString(*favorite));
        cell->detailTextLabel()->setText(addressText);
    } else {
        cell->textLabel()->setText(addressText);
        cell->detailTextLabel()->setText(address ? address->city() : QString());
    }
    return cell;
}
