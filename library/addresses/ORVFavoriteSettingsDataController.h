#pragma once

#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewDataSource.h"

#include <QList>
#include <QPointer>
#include <memory>

class DbFavorite;

/// The favourites settings list: the signed-in passenger's favourites, newest first, one row
/// each.
class ORVFavoriteSettingsDataController : public kit::TableViewDataSource {
public:
    static constexpr double kRowHeight = 60;
    static inline const QString FavoriteCellIdentifier = QStringLiteral("FavoriteCellIdentifier");

    /// Loads the favourites at once.
    ORVFavoriteSettingsDataController();

    kit::TableView* tableView() const { return m_tableView; }
    void setTableView(kit::TableView* tableView) { m_tableView = tableView; }
    const QList<std::shared_ptr<DbFavorite>>& favorites() const { return m_favorites; }

    /// Reads the favourites again and reloads the table.
    void updateFavorites();
    /// Every favourite of the current passenger, newest first, read afresh.
    static QList<std::shared_ptr<DbFavorite>> allFavorites();
    bool shouldShowEmptyState() const { return m_favorites.isEmpty(); }

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;

private:
    QPointer<kit::TableView> m_tableView;
    QList<std::shared_ptr<DbFavorite>> m_favorites;
};
