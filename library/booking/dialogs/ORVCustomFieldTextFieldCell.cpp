/*
 * Keeps one custom field's text field in step with its model. Each update connects the field once
 * and fills in the placeholder, the text and the label. Each edit clears the error and reports the
 * label and text to the delegate; in ORVCustomFieldsViewController, that writes the text into
 * every field with that label.
 */
#include "booking/dialogs/ORVCustomFieldTextFieldCell.h"

#include "booking/dialogs/ORVCustomFieldTextField.h"
#include "booking/dialogs/ORVCustomTextFieldCellDelegate.h"
#include "core/ORVCustomField.h"

ORVCustomFieldTextFieldCell::ORVCustomFieldTextFieldCell(QWidget* parent) : kit::TableViewCell(parent) {}

ORVTextField* ORVCustomFieldTextFieldCell::textField() const {
    return findChild<ORVTextField*>(QStringLiteral("textField"));
}

void ORVCustomFieldTextFieldCell::connectTextField() {
    ORVTextField* field = textField();
    // Reused cells are updated many times; connecting only a field not yet connected keeps it to
    // one report per edit.
    if (!field || field == m_connectedField) {
        return;
    }
    m_connectedField = field;
    connect(field, &kit::TextField::editingChanged, this, &ORVCustomFieldTextFieldCell::textFieldDidChange);
}

void ORVCustomFieldTextFieldCell::updateWithModel(const QVariant& object) {
    if (const auto field = object.value<std::shared_ptr<ORVCustomField>>()) {
        updateWithCustomField(*field);
    }
}

void ORVCustomFieldTextFieldCell::updateWithCustomField(const ORVCustomField& customField) {
    connectTextField();
    ORVTextField* field = textField();
    if (!field) {
        return;
    }
    field->clearError();
    field->setPlaceholder(ORVCustomFieldTextField::placeholderForCustomField(customField));
    m_label = customField.label();
    field->setText(customField.value());
}

void ORVCustomFieldTextFieldCell::displayErrorAndBecomeFirstResponder() {
    if (ORVTextField* field = textField()) {
        field->displayErrorAndBecomeFirstResponder();
    }
}

void ORVCustomFieldTextFieldCell::textFieldDidChange() {
    ORVTextField* field = textField();
    if (!field) {
        return;
    }
    field->clearError();
    // With no live delegate, an edit only clears the error.
    if (const auto delegate = m_delegate.lock()) {
        delegate->customFieldWithLabel(m_label, field->text());
    }
}
