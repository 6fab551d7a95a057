#pragma once

#include "booking/dialogs/ORVCustomTextFieldCellDelegate.h"
#include "ui/modal/ORVModalTableViewController.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

class ORVCustomField;

/// The slide-up list in which the passenger fills extra order fields (or the flight number):
/// one text row per field, required ones marked. As it first appears, the row to fill first (the
/// first required field without a value, else the first field) is brought into sight and takes
/// the focus, marked as missing when `showErrorForInvalidCustomFieldsOnAppear`; rows that come
/// into view later never take it. Typing writes into the given field objects at once; save
/// refuses while a required field is empty, marking and focusing the rows at fault, and
/// otherwise closes and then hands the fields to the save action. Cancel reports nothing.
class ORVCustomFieldsViewController : public ORVModalTableViewController,
                                      public ORVCustomTextFieldCellDelegate {
    Q_OBJECT
public:
    using CustomFields = QList<std::shared_ptr<ORVCustomField>>;
    using SaveAction = std::function<void(const CustomFields& customFields)>;

    static constexpr double kRowsVisible = 4.5;

    ORVCustomFieldsViewController(const CustomFields& customFields, SaveAction saveButtonAction,
                                  bool showErrorForInvalidCustomFieldsOnAppear);

    CustomFields customFields() const;
    bool showErrorForInvalidCustomFieldsOnAppear() const { return m_showErrorForInvalidCustomFieldsOnAppear; }

    void customFieldWithLabel(const QString& label, const QString& didUpdateWithValue) override;
    void didTouchSaveButton(QObject* sender) override;

    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  const kit::IndexPath& indexPath) override;

    /// A required field without a value (none or ""; blanks count as a value).
    static bool isMissing(const ORVCustomField& customField);

protected:
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    int rowToFillFirst() const;

    bool m_showErrorForInvalidCustomFieldsOnAppear;
    std::optional<kit::IndexPath> m_rowToFillFirst;
    bool m_rowToFillFirstFocused = false;
};
