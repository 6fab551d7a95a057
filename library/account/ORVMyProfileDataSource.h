#pragma once

#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableViewDataSource.h"

#include <QImage>
#include <QString>

/// The profile menu's table: one section of four rows, personal data, favourites, payment and
/// settings, each with its drawn icon, a title and a one-line summary.
class ORVMyProfileDataSource : public kit::TableViewDataSource {
public:
    enum Item { PersonalData = 0, Favorites = 1, Payment = 2, Settings = 3 };

    static inline const QString CellIdentifier = QStringLiteral("myProfileCell");
    static inline const QString CellLayoutName = QStringLiteral("ORVMyProfileCell");
    static constexpr double kRowHeight = 72;

    /// The item of a row: 0, 1 and 2 as they are, every higher row the settings.
    static Item itemForIndex(int index);
    static Item itemForIndexPath(const kit::IndexPath& indexPath) { return itemForIndex(indexPath.row); }
    static QString textLabelTextForIndexPath(const kit::IndexPath& indexPath);
    static QString detailLabelTextForIndexPath(const kit::IndexPath& indexPath);
    static QImage imageForIndexPath(const kit::IndexPath& indexPath);

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;
};
