#pragma once

#include "addresses/ORVFavoriteAddressTableViewCellDelegate.h"

#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewDataSource.h"

#include <QGeoCoordinate>
#include <QImage>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <memory>

class DbAddress;
class DbFavorite;
class ORVAddress;
class ORVRetryRequestHandler;

/// Fills the address picker's tables: the main table with the nearby row (section 0), the
/// passenger's favourites (1) and up to ten recent addresses (2), and the search results table
/// with the answers of the address search (one row saying so while a search is out, or when the
/// newest search answered with no address). Star and delete taps change the favourites on screen
/// at once and only queue the change; `updateUserFavorites` writes the queues to the store and,
/// when something was queued, uploads the whole stored list.
class ORVAddressPickerDataController : public kit::TableViewDataSource,
                                       public ORVFavoriteAddressTableViewCellDelegate,
                                       public std::enable_shared_from_this<ORVAddressPickerDataController> {
public:
    static constexpr double kFavoriteSectionHeaderHeight = 42;
    /// The height a section header has when none should show.
    static constexpr double kNoHeaderHeight = 0.000001;
    static constexpr int kMaximumRecentAddresses = 10;
    static constexpr double kLateRefreshDelay = 0.3;
    static inline const QString SearchCellIdentifier = QStringLiteral("SearchCell");

    /// Loads the lists at once; `excludeFavorites` starts the favourites section empty.
    explicit ORVAddressPickerDataController(bool excludeFavorites = false);
    ~ORVAddressPickerDataController() override;

    kit::TableView* tableView() const { return m_tableView; }
    void setTableView(kit::TableView* tableView) { m_tableView = tableView; }
    kit::SearchDisplayController* searchDisplayController() const { return m_searchDisplayController; }
    void setSearchDisplayController(kit::SearchDisplayController* controller) {
        m_searchDisplayController = controller;
    }

    const QList<std::shared_ptr<DbFavorite>>& favorites() const { return m_favorites; }
    const QList<std::shared_ptr<DbAddress>>& latestTrips() const { return m_latestTrips; }
    const QList<std::shared_ptr<ORVAddress>>& searchResults() const { return m_searchResults; }
    void clearSearchResults();
    const QList<std::shared_ptr<DbFavorite>>& addedFavorites() const { return m_addedFavorites; }
    const QList<std::shared_ptr<DbFavorite>>& removedFavorites() const { return m_removedFavorites; }

    bool isLocationServicesEnabled() const { return m_locationServicesEnabled; }
    void setLocationServicesEnabled(bool enabled) { m_locationServicesEnabled = enabled; }
    bool isExecutingSearch() const { return m_executingSearch; }
    /// The newest answered search found no address.
    bool foundNothing() const { return m_foundNothing; }
    /// The results table shows one row that says so while a search is out, or when the newest
    /// search answered with no address (a failed search, or a text too short to search, says
    /// nothing); it picks nothing.
    bool showsMessageRow() const { return m_executingSearch || m_foundNothing; }
    bool excludeFavorites() const { return m_excludeFavorites; }
    double favoriteSectionHeaderHeight() const { return m_favoriteSectionHeaderHeight; }

    // ---- table data ----
    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;

    /// Section 1: the favourite at the row; otherwise null (see `dbAddressForRowAtIndexPath`).
    std::shared_ptr<DbFavorite> favoriteForRowAtIndexPath(const kit::IndexPath& indexPath) const;
    /// Section 1: the favourite's address; any other section: the recent address at the row.
    std::shared_ptr<DbAddress> dbAddressForRowAtIndexPath(const kit::IndexPath& indexPath) const;
    /// The stored address of the row as an address, or null.
    std::shared_ptr<ORVAddress> toAddressForRowAtIndexPath(const kit::IndexPath& indexPath) const;

    /// Searches the booking service for `query` near `closeToAddress` (else `coordinate` when it
    /// is valid). When `streetNumberText` holds a typed number, results with street numbers take
    /// it. Only the answer of the newest search reaches the results.
    void performSearchWithQuery(const QString& query, const std::shared_ptr<ORVAddress>& closeToAddress,
                                const QGeoCoordinate& coordinate,
                                const std::shared_ptr<ORVRetryRequestHandler>& retryRequestHandler,
                                const QString& streetNumberText);
    /// The search text no longer starts a search (shortened below the length that does): the
    /// answer of a search still out changes nothing, and the message row goes; the results found
    /// before stay. The caller reloads the results table.
    void forgetSearch();
    /// The addresses of a search answer: each object of the list, in its order (anything else
    /// found nothing). When `streetNumberText` holds a typed number, results with street
    /// numbers take it.
    static QList<std::shared_ptr<ORVAddress>> addressesFromSearchAnswer(const QJsonValue& answer,
                                                                        const QString& streetNumberText);

    /// Writes the queued additions and removals to the store and uploads the passenger's stored
    /// favourites as they are now; with nothing queued, does nothing.
    void updateUserFavorites();
    void handleTableViewWillBeginDragging();
    void closeAllDeleteButtonsAnimated(bool animated);
    void updateFavoritesHeaderHeight();
    void addFavorite(const std::shared_ptr<DbFavorite>& favorite);
    void removeFavorite(const std::shared_ptr<DbFavorite>& favorite);
    /// Reloads the main table when there is one.
    void lateRefresh();

    void didTapFavoriteButtonForFavoriteAddressTableViewCell(ORVFavoriteAddressTableViewCell* cell) override;
    void didTapDeleteButtonForFavoriteAddressTableViewCell(ORVFavoriteAddressTableViewCell* cell) override;

private:
    void loadLists();
    QImage clearImage();
    /// The favourite of the list that is of the same place as `address`; null when none is.
    std::shared_ptr<DbFavorite> listedFavoriteOf(const DbAddress& address) const;
    /// The cells of the recent rows shown of the same place as `address`.
    QList<QPointer<ORVFavoriteAddressTableViewCell>>
    recentCellsOf(const std::shared_ptr<DbAddress>& address) const;
    std::shared_ptr<DbFavorite> favoriteForCell(ORVFavoriteAddressTableViewCell* cell,
                                                std::shared_ptr<DbAddress>* address) const;
    kit::TableViewCell* searchResultCell(kit::TableView& tableView, int row);

    QPointer<kit::TableView> m_tableView;
    QPointer<kit::SearchDisplayController> m_searchDisplayController;
    QList<std::shared_ptr<DbFavorite>> m_favorites;
    QList<std::shared_ptr<DbAddress>> m_latestTrips;
    QList<std::shared_ptr<ORVAddress>> m_searchResults;
    QList<std::shared_ptr<DbFavorite>> m_addedFavorites;
    QList<std::shared_ptr<DbFavorite>> m_removedFavorites;
    bool m_locationServicesEnabled = false;
    bool m_executingSearch = false;
    bool m_foundNothing = false;
    bool m_excludeFavorites = false;
    double m_favoriteSectionHeaderHeight = kNoHeaderHeight;
    quint64 m_searchGeneration = 0;
    QImage m_clearImage;
    QObject m_context; // ties delayed calls and replies to this controller's life
};
