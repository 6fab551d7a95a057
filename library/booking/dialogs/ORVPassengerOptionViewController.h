#pragma once

#include "ui/modal/ORVModalTableViewController.h"

#include <QList>
#include <memory>

class ORVPassengerOption;

/// The passenger-count list: the configured options, the chosen one marked, five rows at once.
/// Picking a row closes the dialog and hands the option to the action.
class ORVPassengerOptionViewController : public ORVModalTableViewController {
    Q_OBJECT
public:
    static constexpr double kRowsVisible = 5;

    ORVPassengerOptionViewController(const QList<std::shared_ptr<ORVPassengerOption>>& passengerOptions,
                                     const std::shared_ptr<ORVPassengerOption>& selectedOption,
                                     SelectAction didSelectRowAction);

    std::shared_ptr<ORVPassengerOption> selectedOption() const { return m_selectedOption; }

    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<ORVPassengerOption> m_selectedOption;
};
