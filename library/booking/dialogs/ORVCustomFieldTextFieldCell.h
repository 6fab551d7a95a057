#pragma once

#include "ui/modal/ORVModalTableViewCell.h"

#include "kit/ui/table/TableViewCell.h"

#include <QPointer>
#include <memory>

class ORVCustomField;
class ORVCustomTextFieldCellDelegate;
class ORVTextField;

/// A row of the custom-field dialog: one text field for one field. Each edit clears the field's
/// error mark and reports the new text under the field's label.
class ORVCustomFieldTextFieldCell : public kit::TableViewCell, public ORVModalTableViewCell {
    Q_OBJECT
public:
    explicit ORVCustomFieldTextFieldCell(QWidget* parent = nullptr);

    static QString cellIdentifier() { return QStringLiteral("ORVCustomFieldTextFieldCell"); }
    static double cellHeight() { return 55; }

    /// Takes an `std::shared_ptr<ORVCustomField>`.
    void updateWithModel(const QVariant& object) override;
    void updateWithCustomField(const ORVCustomField& customField);
    void displayErrorAndBecomeFirstResponder();

    ORVTextField* textField() const;
    QString label() const { return m_label; }
    void setDelegate(const std::weak_ptr<ORVCustomTextFieldCellDelegate>& delegate) { m_delegate = delegate; }

    void textFieldDidChange();

private:
    void connectTextField();

    std::weak_ptr<ORVCustomTextFieldCellDelegate> m_delegate;
    QString m_label;
    QPointer<ORVTextField> m_connectedField;
};
