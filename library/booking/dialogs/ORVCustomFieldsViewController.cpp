#include "booking/dialogs/ORVCustomFieldsViewController.h"

#include "booking/dialogs/ORVCustomFieldTextFieldCell.h"
#include "core/ORVCustomField.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/table/TableView.h"

#include <utility>

namespace {

QVariantList objectsOf(const ORVCustomFieldsViewController::CustomFields& customFields) {
    QVariantList objects;
    for (const auto& field : customFields) {
        objects << QVariant::fromValue(field);
    }
    return objects;
}

} // namespace

ORVCustomFieldsViewController::ORVCustomFieldsViewController(const CustomFields& customFields,
                                                             SaveAction saveButtonAction,
                                                             bool showErrorForInvalidCustomFieldsOnAppear)
    : ORVModalTableViewController(
          QStringLiteral("settings_save"), QStringLiteral("cancel"),
          [action = std::move(saveButtonAction)](QVariantList& objects) {
              if (!action) {
                  return;
              }
              CustomFields fields;
              for (const QVariant& object : objects) {
                  if (auto field = object.value<std::shared_ptr<ORVCustomField>>()) {
                      fields << field;
                  }
              }
              action(fields);
          },
          nullptr, nullptr, QStringLiteral("enter_information"),
          ORVModalTableViewCellClass::of<ORVCustomFieldTextFieldCell>(), objectsOf(customFields),
          kRowsVisible),
      m_showErrorForInvalidCustomFieldsOnAppear(showErrorForInvalidCustomFieldsOnAppear) {}

ORVCustomFieldsViewController::CustomFields ORVCustomFieldsViewController::customFields() const {
    CustomFields fields;
    for (const QVariant& object : objects()) {
        if (auto field = object.value<std::shared_ptr<ORVCustomField>>()) {
            fields << field;
        }
    }
    return fields;
}

bool ORVCustomFieldsViewController::isMissing(const ORVCustomField& customField) {
    return customField.required() && customField.value().isEmpty();
}

kit::TableViewCell*
ORVCustomFieldsViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell =
        ORVModalTableViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
    if (auto* fieldCell = qobject_cast<ORVCustomFieldTextFieldCell*>(cell)) {
        auto self = std::static_pointer_cast<ORVCustomFieldsViewController>(shared_from_this());
        fieldCell->setDelegate(std::shared_ptr<ORVCustomTextFieldCellDelegate>(self, this));
    }
    return cell;
}

// Replaces the list's edge-to-edge separators: these rows keep the table's own insets. A row
// displayed here never takes the focus (rows come into view and cells are reused as the list
// scrolls): only the row to fill first takes it, once, as the dialog appears.
void ORVCustomFieldsViewController::tableViewWillDisplayCell(kit::TableView&, kit::TableViewCell&,
                                                             const kit::IndexPath&) {}

// The row to fill first is decided once, as the dialog first appears, and brought into sight
// before the dialog slides up.
void ORVCustomFieldsViewController::viewWillAppear(bool animated) {
    ORVModalTableViewController::viewWillAppear(animated);
    if (m_rowToFillFirst) {
        return;
    }
    m_rowToFillFirst = kit::IndexPath::forRow(rowToFillFirst(), 0);
    if (kit::TableView* table = tableView()) {
        table->scrollToRow(*m_rowToFillFirst, kit::TableView::ScrollPosition::None, false);
    }
}

// Once on screen, its field takes the keys, so those typed at once are its; opened to place an
// order, the row also shows its error when it is missing.
void ORVCustomFieldsViewController::viewDidAppear(bool animated) {
    ORVModalTableViewController::viewDidAppear(animated);
    if (!m_rowToFillFirst || std::exchange(m_rowToFillFirstFocused, true)) {
        return;
    }
    const bool showError = std::exchange(m_showErrorForInvalidCustomFieldsOnAppear, false);
    kit::TableView* table = tableView();
    auto* cell =
        table ? qobject_cast<ORVCustomFieldTextFieldCell*>(table->cellForRow(*m_rowToFillFirst)) : nullptr;
    if (!cell || !cell->textField()) {
        return;
    }
    if (showError && isMissing(*customFields().at(m_rowToFillFirst->row))) {
        cell->displayErrorAndBecomeFirstResponder();
    } else {
        cell->textField()->becomeFirstResponder();
    }
}

// The first required field without a value, else the first field.
int ORVCustomFieldsViewController::rowToFillFirst() const {
    const CustomFields fields = customFields();
    for (qsizetype row = 0; row < fields.size(); ++row) {
        if (isMissing(*fields.at(row))) {
            return static_cast<int>(row);
        }
    }
    return 0;
}

void ORVCustomFieldsViewController::customFieldWithLabel(const QString& label, const QString& value) {
    for (const auto& field : customFields()) {
        if (field->label() == label) {
            field->setValue(value);
        }
    }
}

// A required empty field blocks the save. Rows out of sight are first scrolled into view, so
// that every field at fault is marked; the first of them keeps the focus.
void ORVCustomFieldsViewController::didTouchSaveButton(QObject* sender) {
    const CustomFields fields = customFields();
    std::optional<kit::IndexPath> first;
    for (qsizetype row = 0; row < fields.size(); ++row) {
        if (!isMissing(*fields.at(row))) {
            continue;
        }
        const kit::IndexPath path = kit::IndexPath::forRow(static_cast<int>(row), 0);
        if (!first) {
            first = path;
        }
    }
    if (!first) {
        ORVModalTableViewController::didTouchSaveButton(sender);
        return;
    }
    kit::TableView* table = tableView();
    if (!table) {
        return;
    }
    table->scrollToRow(*first, kit::TableView::ScrollPosition::None, false);
    for (qsizetype row = fields.size() - 1; row >= 0; --row) {
        if (!isMissing(*fields.at(row))) {
            continue;
        }
        if (auto* cell = qobject_cast<ORVCustomFieldTextFieldCell*>(
                table->cellForRow(kit::IndexPath::forRow(static_cast<int>(row), 0)))) {
            cell->displayErrorAndBecomeFirstResponder();
        }
    }
}
