#pragma once

#include "ui/modal/ORVModalTableViewController.h"

#include <QList>
#include <memory>

class DbOrder;

/// The passenger's active orders, shown when the current-booking banner is tapped while more
/// than one is under way: three and a half rows at once. Picking one closes the dialog and
/// hands the order to the action.
class ORVActiveOrdersModalViewController : public ORVModalTableViewController {
    Q_OBJECT
public:
    static constexpr double kRowsVisible = 3.5;
    static constexpr double kShortPhoneFadePoint = 0.8;

    ORVActiveOrdersModalViewController(const QList<std::shared_ptr<DbOrder>>& orders,
                                       SelectAction didSelectRowAction);

    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;
};
