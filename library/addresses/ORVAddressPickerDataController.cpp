/*
 * Feeds an address picker's two tables: the main table, with a nearby row, the passenger's
 * favourites and the addresses of their latest trips, and a search results table filled from the
 * booking service's address search. loadLists reads both lists from the shared store for the
 * current user, and the table methods map rows onto them by section. Starring and unstarring
 * change only the shown list and two pending lists of added and removed favourites; these are not
 * saved or uploaded until updateUserFavorites applies them through ORVAddressManager. Searches are
 * numbered, so only the answer to the latest one touches the results.
 */
#include "addresses/ORVAddressPickerDataController.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "addresses/DbFavorite.h"
#include "addresses/DbFavorite_OrvantaLibrary.h"
#include "addresses/ORVAddressManager.h"
#include "addresses/ORVAddressSelectionTableViewCell.h"
#include "addresses/ORVFavoriteAddressTableViewCell.h"
#include "addresses/ORVFavoriteSettingsDataController.h"
#include "artwork/icons/ORVBrandColor.h"
#include "booking/DbOrder.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAddress.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVLenientJson.h"
#include "core/ORVLocationManager.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "core/OrvantaLibraryDelegate.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/foundation/Scheduler.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableViewCell.h"

#include <QJsonArray>
#include <QRegularExpression>

using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {
// Section order of the main table; the search results table has a single section and ignores
// these.
constexpr int kNearbySection = 0;
constexpr int kFavoriteSection = 1;
constexpr int kRecentSection = 2;
const QSize kClearImageSize(23, 22);
const QString kFavoriteCategory = QStringLiteral("Favorit");
const QString kButtonPress = QStringLiteral("button_press");

// Empty when nobody is signed in.
QString currentUsername() {
    const auto user = ORVUserManager::sharedManager().currentUser();
    return user ? user->username() : QString();
}

using ORVTexts::text;

/// The accuracy text: its one number placeholder ("%.0f", "%f", "%@", "%d") takes the
/// accuracy in metres, with the decimals the placeholder asks for (none unless it says).
QString accuracyText(const QString& format, double metres) {
    // Matches the first printf-style placeholder, with an optional one-digit precision and an
    // optional "l"; any later placeholder is left as text.
    static const QRegularExpression placeholder(QStringLiteral("%(?:\\.(\\d))?l?[fFgd@]"));
    const QRegularExpressionMatch match = placeholder.match(format);
    if (!match.hasMatch()) {
        return format;
    }
    // Without a precision no decimals are shown, unlike printf's default of six: "%f" with 12.4
    // gives "12", while "%.1f" with 7.46 gives "7.5".
    const int decimals = match.captured(1).isEmpty() ? 0 : match.captured(1).toInt();
    QString filled = format;
    // Only the matched span is replaced, so the text around the placeholder stays as the format
    // has it.
    filled.replace(match.capturedStart(), match.capturedLength(), QString::number(metres, 'f', decimals));
    return filled;
}

// A failed fetch (nullopt) gives an empty list, and any fetched object that is not a T is dropped
// rather than failing the whole list.
template <class T>
QList<std::shared_ptr<T>> cast(const std::optional<QList<kit::ManagedObjectPtr>>& objects) {
    QList<std::shared_ptr<T>> result;
    for (const auto& object : objects.value_or(QList<kit::ManagedObjectPtr>{})) {
        if (auto typed = std::dynamic_pointer_cast<T>(object)) {
            result << typed;
        }
    }
    return result;
}
} // namespace

// Both lists are read at construction, so the tables have data before their first reload.
ORVAddressPickerDataController::ORVAddressPickerDataController(bool excludeFavorites)
    : m_excludeFavorites(excludeFavorites) {
    loadLists();
}

ORVAddressPickerDataController::~ORVAddressPickerDataController() = default;

// Every list, including the pending added and removed favourites, starts over, so a reload drops
// any change not yet applied by updateUserFavorites.
void ORVAddressPickerDataController::loadLists() {
    m_favorites.clear();
    m_latestTrips.clear();
    m_searchResults.clear();
    m_addedFavorites.clear();
    m_removedFavorites.clear();
    const QString username = currentUsername();
    kit::ManagedObjectContext& context = sharedContext();

    kit::FetchRequest favorites(DbFavorite::entityName());
    favorites.setPredicate(kit::Predicate::equals(DbFavorite::Key::username, username));
    favorites.setSortDescriptors({kit::SortDescriptor(DbFavorite::Key::dateAdded, false)});
    // With m_excludeFavorites the favourites section stays empty, and its header gets the
    // no-header height below.
    if (!m_excludeFavorites) {
        m_favorites = cast<DbFavorite>(context.executeFetchRequest(favorites));
    }

    const kit::Predicate ownedBy = kit::Predicate::equals(DbOrder::Key::ownerEmail, username);
    kit::FetchRequest recent(DbAddress::entityName());
    // An address counts as recent when any order of this owner starts there, ends there or passes
    // through it.
    recent.setPredicate(kit::Predicate::any(DbAddress::Key::ordersFrom, ownedBy) ||
                        kit::Predicate::any(DbAddress::Key::ordersTo, ownedBy) ||
                        kit::Predicate::any(DbAddress::Key::ordersVia, ownedBy));
    recent.setSortDescriptors({kit::SortDescriptor(DbAddress::Key::lastTraveled, false)});
    // The limit applies before the empty-street filter below, so fewer than
    // kMaximumRecentAddresses rows may be shown.
    recent.setFetchLimit(kMaximumRecentAddresses);
    for (const auto& address : cast<DbAddress>(context.executeFetchRequest(recent))) {
        if (!address->streetName().isEmpty()) {
            m_latestTrips << address;
        }
    }
    // Must follow the favourites fetch; updateFavoritesHeaderHeight keeps this height in step as
    // favourites are starred or deleted.
    m_favoriteSectionHeaderHeight = m_favorites.isEmpty() ? kNoHeaderHeight : kFavoriteSectionHeaderHeight;
}

void ORVAddressPickerDataController::clearSearchResults() {
    m_searchResults.clear();
    m_foundNothing = false;
}

// Built once, transparent and of a fixed size, then shared by every main-table cell's image view.
QImage ORVAddressPickerDataController::clearImage() {
    if (m_clearImage.isNull()) {
        m_clearImage = QImage(kClearImageSize, QImage::Format_ARGB32_Premultiplied);
        m_clearImage.fill(Qt::transparent);
    }
    return m_clearImage;
}

// ---- table data ----

int ORVAddressPickerDataController::numberOfSectionsInTableView(kit::TableView& tableView) {
    // Any table other than the main one is the search results table.
    return &tableView == m_tableView ? 3 : 1;
}

int ORVAddressPickerDataController::tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) {
    if (&tableView != m_tableView) {
        // While searching, or after a search found nothing, the results table shows one message
        // row instead of results.
        return showsMessageRow() ? 1 : int(m_searchResults.size());
    }
    switch (section) {
    case kNearbySection:
        // The nearby section has its one row only while location services are enabled.
        return m_locationServicesEnabled ? 1 : 0;
    case kFavoriteSection:
        return int(m_favorites.size());
    case kRecentSection:
        return int(m_latestTrips.size());
    default:
        return 0;
    }
}

kit::TableViewCell*
ORVAddressPickerDataController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                               const kit::IndexPath& indexPath) {
    if (&tableView != m_tableView) {
        return searchResultCell(tableView, indexPath.row);
    }
    const kit::Image clear(clearImage(), 1);
    if (indexPath.section == kNearbySection) {
        auto* cell =
            tableView.dequeueReusableCell(ORVAddressSelectionTableViewCell::cellIdentifier(), indexPath);
        cell->imageView()->setImage(clear);
        if (indexPath.row == 0 && m_locationServicesEnabled) {
            cell->textLabel()->setText(text("pick_address_nearby_addresses"));
            const auto location = ORVLocationManager::sharedManager().mostRecentLocation();
            // Without a known location the accuracy shown is 0, and a negative accuracy is clamped
            // to 0.
            const double accuracy = location ? location->horizontalAccuracy() : 0;
            cell->detailTextLabel()->setText(
                accuracyText(text("pick_address_location_precision"), std::max(0.0, accuracy)));
        }
        return cell;
    }
    auto* cell = static_cast<ORVFavoriteAddressTableViewCell*>(
        tableView.dequeueReusableCell(ORVFavoriteAddressTableViewCell::cellIdentifier(), indexPath));
    cell->setDelegate(weak_from_this());
    cell->imageView()->setImage(clear);
    if (indexPath.section == kFavoriteSection) {
        const auto favorite = m_favorites.value(indexPath.row);
        const auto address = favorite ? favorite->address() : nullptr;
        // A favourite with its own label shows that label as the title and the address beneath it;
        // otherwise the address is the title and the city the detail.
        if (favorite && DbFavorite_OrvantaLibrary::hasCustomLabel(*favorite)) {
            cell->textLabel()->setText(DbFavorite_OrvantaLibrary::favoriteDisplayString(*favorite));
            cell->detailTextLabel()->setText(
                address ? DbAddress_OrvantaLibrary::addressDisplayString(*address) : QString());
        } else {
            cell->textLabel()->setText(address ? DbAddress_OrvantaLibrary::addressDisplayString(*address)
                                               : QString());
            cell->detailTextLabel()->setText(address ? address->city() : QString());
        }
        cell->setStarred(m_favorites.contains(favorite));
    } else {
        const auto address = m_latestTrips.value(indexPath.row);
        cell->textLabel()->setText(address ? DbAddress_OrvantaLibrary::addressDisplayString(*address)
                                           : QString());
        cell->detailTextLabel()->setText(address ? address->city() : QString());
        // A recent row is starred when any listed favourite is the same place (isSamePlace), not
        // only a favourite of this very row.
        cell->setStarred(address && listedFavoriteOf(*address));
    }
    return cell;
}

kit::TableViewCell* ORVAddressPickerDataController::searchResultCell(kit::TableView& tableView, int row) {
    // Dequeued without an index path, so a null result means a new cell, which gets its colours
    // and fonts once here.
    kit::TableViewCell* cell = tableView.dequeueReusableCell(SearchCellIdentifier);
    if (!cell) {
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Subtitle, SearchCellIdentifier);
        const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
        cell->textLabel()->setTextColor(dark);
        cell->detailTextLabel()->setTextColor(dark);
        cell->textLabel()->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
        cell->detailTextLabel()->setFont(
            ORVBrandFont::font(&OrvantaLibraryDelegate::standardLightFontWithSize, 13));
    }
    // Cells are reused between message and result rows, so each branch sets alignment and
    // selection style again.
    if (showsMessageRow()) {
        cell->textLabel()->setText(text(m_executingSearch ? "searching" : "pick_address_search_no_results"));
        cell->detailTextLabel()->setText(QStringLiteral(""));
        cell->textLabel()->setAlignment(Qt::AlignCenter);
        cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::None);
        return cell;
    }
    const auto result = m_searchResults.value(row);
    cell->textLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cell->textLabel()->setText(result ? result->displayStringWithStreetNumber(true) : QString());
    cell->detailTextLabel()->setText(result ? result->city() : QString());
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Gray);
    return cell;
}

std::shared_ptr<DbFavorite>
ORVAddressPickerDataController::favoriteForRowAtIndexPath(const kit::IndexPath& indexPath) const {
    // Only rows of the favourites section have a favourite; value() gives null for a row out of
    // range.
    return indexPath.section == kFavoriteSection ? m_favorites.value(indexPath.row) : nullptr;
}

std::shared_ptr<DbAddress>
ORVAddressPickerDataController::dbAddressForRowAtIndexPath(const kit::IndexPath& indexPath) const {
    if (indexPath.section == kFavoriteSection) {
        const auto favorite = m_favorites.value(indexPath.row);
        return favorite ? favorite->address() : nullptr;
    }
    // Every section other than favourites reads the recent list by row, with null past its end.
    return m_latestTrips.value(indexPath.row);
}

std::shared_ptr<ORVAddress>
ORVAddressPickerDataController::toAddressForRowAtIndexPath(const kit::IndexPath& indexPath) const {
    const auto address = dbAddressForRowAtIndexPath(indexPath);
    return address ? DbAddress_OrvantaLibrary::toAddress(*address) : nullptr;
}

// ---- search ----

void ORVAddressPickerDataController::performSearchWithQuery(
    const QString& query, const std::shared_ptr<ORVAddress>& closeToAddress, const QGeoCoordinate& coordinate,
    const std::shared_ptr<ORVRetryRequestHandler>& retryRequestHandler, const QString& streetNumberText) {
    // Each search takes a new number; answers are matched against m_searchGeneration and dropped
    // when a later search or forgetSearch has raised it.
    const quint64 generation = ++m_searchGeneration;
    m_executingSearch = true;
    // The results table ignores touches while the search runs; reloadResults re-enables them once
    // the answer arrives.
    kit::TableView* results =
        m_searchDisplayController ? m_searchDisplayController->searchResultsTableView() : nullptr;
    if (results) {
        results->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    const std::weak_ptr<ORVAddressPickerDataController> weakSelf = weak_from_this();
    // Answers the controller only while it still exists and this search is the latest one,
    // clearing the executing flag in that case.
    const auto finish = [weakSelf, generation]() -> std::shared_ptr<ORVAddressPickerDataController> {
        const auto self = weakSelf.lock();
        if (!self || self->m_searchGeneration != generation) {
            return nullptr; // a newer search owns the results, or the picker is gone
        }
        self->m_executingSearch = false;
        return self;
    };
    const auto reloadResults = [](ORVAddressPickerDataController& self) {
        if (self.m_searchDisplayController) {
            kit::TableView* table = self.m_searchDisplayController->searchResultsTableView();
            table->reloadData();
            table->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        }
    };
    OrvantaAPIClient::sharedClient().searchAddressesWithQuery(
        query, closeToAddress, coordinate,
        [finish, reloadResults, streetNumberText](const QJsonValue& responseObject) {
            const auto self = finish();
            if (!self) {
                return;
            }
            // The new answer replaces all earlier results, and an empty answer turns the message
            // row into the no-results text.
            self->m_searchResults = addressesFromSearchAnswer(responseObject, streetNumberText);
            self->m_foundNothing = self->m_searchResults.isEmpty();
            reloadResults(*self);
        },
        [finish, reloadResults, retryRequestHandler](kit::HTTPRequestOperation& operation,
                                                     const std::optional<kit::Error>& error) {
            const auto self = finish();
            if (!self) {
                return;
            }
            // The earlier results stay; that nothing was found belonged to the earlier search.
            self->m_foundNothing = false;
            // The retry handler is passed on, so the alert can offer to send the request again.
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error,
                                                                        retryRequestHandler);
            reloadResults(*self);
        });
}

void ORVAddressPickerDataController::forgetSearch() {
    // Makes any answer still pending stale; the results already shown are kept (clearSearchResults
    // empties them).
    ++m_searchGeneration;
    m_executingSearch = false;
    m_foundNothing = false;
    // Only a results table that is already loaded is touched.
    if (m_searchDisplayController && m_searchDisplayController->isSearchResultsTableViewLoaded()) {
        m_searchDisplayController->searchResultsTableView()->setAttribute(Qt::WA_TransparentForMouseEvents,
                                                                          false);
    }
}

QList<std::shared_ptr<ORVAddress>>
ORVAddressPickerDataController::addressesFromSearchAnswer(const QJsonValue& answer,
                                                          const QString& streetNumberText) {
    QList<std::shared_ptr<ORVAddress>> found;
    // A non-array answer gives no results, and elements that are not JSON objects are skipped.
    for (const QJsonValue& element : answer.toArray()) {
        if (!element.isObject()) {
            continue;
        }
        auto address = ORVAddress::addressFromJsonDictionary(element.toObject());
        // The street number the user typed overrides the service's number for an address that has
        // numbers: "12B" gives letter "B" (the text without digits) and number 12 (its leading
        // integer).
        if (address->hasStreetNumbers() && !streetNumberText.isEmpty()) {
            address->setStreetLetter(NSString_OrvantaLibrary::stringWithoutNumbers(streetNumberText));
            address->setStreetNumber(ORVLenientJson::leadingInt32(streetNumberText));
        }
        found << address;
    }
    return found;
}

// ---- favourites ----

std::shared_ptr<DbFavorite>
ORVAddressPickerDataController::favoriteForCell(ORVFavoriteAddressTableViewCell* cell,
                                                std::shared_ptr<DbAddress>* address) const {
    // Null when the cell is not, or no longer, in the main table. The address of the row is
    // written to *address on every path that reaches a row.
    if (!m_tableView) {
        return nullptr;
    }
    const auto indexPath = m_tableView->indexPathForCell(cell);
    if (!indexPath) {
        return nullptr;
    }
    // A favourites row answers its own favourite together with that favourite's address.
    if (auto favorite = favoriteForRowAtIndexPath(*indexPath)) {
        *address = favorite->address();
        return favorite;
    }
    *address = m_latestTrips.value(indexPath->row);
    if (!*address) {
        return nullptr;
    }
    // A recent row answers the first listed favourite of the same place before any other is looked
    // for.
    if (auto favorite = listedFavoriteOf(**address)) {
        return favorite;
    }
    // Otherwise the manager answers the stored favourite of this place, inserting an unsaved one
    // when there is none; updateUserFavorites saves it later.
    return ORVAddressManager::addFavoriteAddress(*address, currentUsername(), false);
}

QList<QPointer<ORVFavoriteAddressTableViewCell>>
ORVAddressPickerDataController::recentCellsOf(const std::shared_ptr<DbAddress>& address) const {
    QList<QPointer<ORVFavoriteAddressTableViewCell>> cells;
    // A null address gives no cells.
    for (int index = 0; address && index < m_latestTrips.size(); ++index) {
        if (ORVAddressManager::isSamePlace(*m_latestTrips[index], *address)) {
            // The cast yields null for a row that has no cell or whose cell is not a favourite
            // cell; the QPointer also turns null if the cell is destroyed, and callers skip nulls.
            cells << qobject_cast<ORVFavoriteAddressTableViewCell*>(
                m_tableView->cellForRow(kit::IndexPath::forRow(index, kRecentSection)));
        }
    }
    return cells;
}

std::shared_ptr<DbFavorite> ORVAddressPickerDataController::listedFavoriteOf(const DbAddress& address) const {
    // Walks m_favorites in list order, newest first, so the first match wins when several
    // favourites share a place; favourites without an address are skipped.
    for (const auto& favorite : m_favorites) {
        const auto favoriteAddress = favorite->address();
        if (favoriteAddress && ORVAddressManager::isSamePlace(*favoriteAddress, address)) {
            return favorite;
        }
    }
    return nullptr;
}

void ORVAddressPickerDataController::didTapFavoriteButtonForFavoriteAddressTableViewCell(
    ORVFavoriteAddressTableViewCell* cell) {
    std::shared_ptr<DbAddress> address;
    const auto favorite = favoriteForCell(cell, &address);
    if (!favorite) {
        return;
    }
    // Tapping the star of a favourite already listed does not unstar it. Instead it reveals that
    // cell's delete button after closing any other open one.
    if (m_favorites.contains(favorite)) {
        closeAllDeleteButtonsAnimated(true);
        cell->setDeleteFavoriteButtonHidden(false, true);
        return;
    }
    // The recent rows of the same place and the tapped cell are collected before the table changes
    // and are starred only after endUpdates.
    auto starredCells = recentCellsOf(address);
    starredCells << cell;
    m_tableView->beginUpdates();
    m_favorites.prepend(favorite);
    // When the list was empty the whole section is reloaded rather than one row inserted, since
    // its header height changes too.
    if (m_favorites.size() == 1) {
        m_tableView->reloadSections({kFavoriteSection}, kit::TableRowAnimation::Top);
    } else {
        m_tableView->insertRows({kit::IndexPath::forRow(0, kFavoriteSection)}, kit::TableRowAnimation::Top);
    }
    // Only recorded as pending; nothing is stored or uploaded until updateUserFavorites runs.
    addFavorite(favorite);
    ORVGoogleAnalyticsHelper::sendEventWithCategory(kFavoriteCategory, kButtonPress, QStringLiteral("På"),
                                                    std::nullopt);
    updateFavoritesHeaderHeight();
    m_tableView->endUpdates();
    for (const auto& starredCell : std::as_const(starredCells)) {
        if (starredCell) {
            starredCell->setStarred(true);
        }
    }
}

void ORVAddressPickerDataController::didTapDeleteButtonForFavoriteAddressTableViewCell(
    ORVFavoriteAddressTableViewCell* cell) {
    std::shared_ptr<DbAddress> address;
    const auto favorite = favoriteForCell(cell, &address);
    const int row = int(m_favorites.indexOf(favorite));
    // A favourite that is not in the shown list, or a cell without one, changes nothing.
    if (!favorite || row < 0) {
        return;
    }
    m_tableView->beginUpdates();
    m_favorites.removeAt(row);
    m_tableView->deleteRows({kit::IndexPath::forRow(row, kFavoriteSection)}, kit::TableRowAnimation::Bottom);
    // Collected before the pending removal, while the recent rows still match the address.
    const auto recentCells = recentCellsOf(address);
    removeFavorite(favorite);
    ORVGoogleAnalyticsHelper::sendEventWithCategory(kFavoriteCategory, kButtonPress, QStringLiteral("Av"),
                                                    std::nullopt);
    updateFavoritesHeaderHeight();
    m_tableView->endUpdates();
    // Recent rows stay starred when another listed favourite still covers the same place.
    const bool starred = address && listedFavoriteOf(*address);
    for (const auto& recentCell : recentCells) {
        if (recentCell) {
            recentCell->setStarred(starred);
        }
    }
}

void ORVAddressPickerDataController::addFavorite(const std::shared_ptr<DbFavorite>& favorite) {
    // Each call also takes the favourite out of the other pending list, so only the latest tap on
    // a favourite is applied; starring and then deleting it leaves just a removal.
    m_addedFavorites.append(favorite);
    m_removedFavorites.removeAll(favorite);
}

void ORVAddressPickerDataController::removeFavorite(const std::shared_ptr<DbFavorite>& favorite) {
    m_removedFavorites.append(favorite);
    m_addedFavorites.removeAll(favorite);
}

void ORVAddressPickerDataController::handleTableViewWillBeginDragging() {
    closeAllDeleteButtonsAnimated(true);
}

void ORVAddressPickerDataController::closeAllDeleteButtonsAnimated(bool animated) {
    if (!m_tableView) {
        return;
    }
    for (kit::TableViewCell* visible : m_tableView->visibleCells()) {
        if (auto* cell = qobject_cast<ORVFavoriteAddressTableViewCell*>(visible);
            cell && cell->isDeleteButtonVisible()) {
            cell->setDeleteFavoriteButtonHidden(true, animated);
        }
    }
}

void ORVAddressPickerDataController::updateFavoritesHeaderHeight() {
    if (!m_favorites.isEmpty()) {
        m_favoriteSectionHeaderHeight = kFavoriteSectionHeaderHeight;
        return;
    }
    // Already at zero: no second late refresh is scheduled.
    if (m_favoriteSectionHeaderHeight == 0) {
        return;
    }
    m_favoriteSectionHeaderHeight = 0;
    // When neither favourites nor recent trips remain, the whole table is reloaded after
    // kLateRefreshDelay. The block holds a strong reference, so the controller lives until it
    // runs.
    if (m_latestTrips.isEmpty()) {
        const auto self = shared_from_this();
        kit::Scheduler::shared().after(kLateRefreshDelay, &m_context, [self] { self->lateRefresh(); });
    }
}

void ORVAddressPickerDataController::lateRefresh() {
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

void ORVAddressPickerDataController::updateUserFavorites() {
    // Favourites may have changed elsewhere since this picker read them (another device, the
    // refresh after a sign-in): only a change made here is sent, with the list as stored now.
    if (m_addedFavorites.isEmpty() && m_removedFavorites.isEmpty()) {
        return;
    }
    const QString username = currentUsername();
    // Removals run before additions, each saving the shared context, so a place both removed and
    // added ends as a favourite.
    for (const auto& favorite : std::as_const(m_removedFavorites)) {
        ORVAddressManager::removeFavoriteAddress(favorite->address(), username, true);
    }
    for (const auto& favorite : std::as_const(m_addedFavorites)) {
        ORVAddressManager::addFavoriteAddress(favorite->address(), username, true);
    }
    // The upload sends the whole list as stored after these changes, not this picker's list, so
    // favourites changed elsewhere are kept.
    ORVAddressManager::saveFavoritesToRemote(ORVFavoriteSettingsDataController::allFavorites());
    // The pending lists are cleared only after the upload is started, so a second call without new
    // taps returns early.
    m_addedFavorites.clear();
    m_removedFavorites.clear();
}
