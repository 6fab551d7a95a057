/*
 * Builds the passenger-count list on the shared modal table controller. It feeds the base the
 * options wrapped as QVariants and the cell type to use, then overrides cell creation to mark the
 * row whose option equals the chosen one.
 */
#include "booking/dialogs/ORVPassengerOptionViewController.h"

#include "booking/dialogs/ORVPassengerOptionModalCell.h"
#include "core/ORVPassengerOption.h"

#include "kit/ui/table/IndexPath.h"

namespace {

// Wraps each option in a QVariant, keeping the order, so row i holds option i.
// ORVPassengerOptionModalCell reads them back as the same shared_ptr type.
QVariantList objectsOf(const QList<std::shared_ptr<ORVPassengerOption>>& options) {
    QVariantList objects;
    for (const auto& option : options) {
        objects << QVariant::fromValue(option);
    }
    return objects;
}

} // namespace

ORVPassengerOptionViewController::ORVPassengerOptionViewController(
    const QList<std::shared_ptr<ORVPassengerOption>>& passengerOptions,
    const std::shared_ptr<ORVPassengerOption>& selectedOption, SelectAction didSelectRowAction)
    : ORVModalTableViewController(QStringLiteral("close"), QString(), nullptr, nullptr,
                                  std::move(didSelectRowAction), QStringLiteral("choose_passenger_amount"),
                                  ORVModalTableViewCellClass::of<ORVPassengerOptionModalCell>(),
                                  objectsOf(passengerOptions), kRowsVisible),
      m_selectedOption(selectedOption) {}

kit::TableViewCell*
ORVPassengerOptionViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                 const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell =
        ORVModalTableViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
    if (auto* optionCell = qobject_cast<ORVPassengerOptionModalCell*>(cell)) {
        // A row past the end of the objects gets a null option and is shown unselected.
        const auto option = indexPath.row < objects().size()
                                ? objects().at(indexPath.row).value<std::shared_ptr<ORVPassengerOption>>()
                                : nullptr;
        // Rows are compared with isEqual rather than pointer identity, so an equal option held in
        // another instance is still marked. Every row is set, true or false, so the cell's fill
        // always matches this row.
        optionCell->setIsSelected(option && m_selectedOption && option->isEqual(m_selectedOption.get()));
    }
    return cell;
}
