#pragma once

#include <QString>

/// Told each edit of a custom-field row, by the field's label.
class ORVCustomTextFieldCellDelegate {
public:
    virtual ~ORVCustomTextFieldCellDelegate() = default;
    virtual void customFieldWithLabel(const QString& label, const QString& didUpdateWithValue) = 0;
};
