#pragma once

#include "kit/ui/table/TableView.h"

namespace kit {

class KeyboardAvoidance;

/// A table that keeps the text input being edited in one of its cells visible above the
/// keyboard (see `KeyboardAvoidance`): the table of forms.
class KeyboardAvoidingTableView : public TableView {
    Q_OBJECT
public:
    explicit KeyboardAvoidingTableView(QWidget* parent = nullptr);
    explicit KeyboardAvoidingTableView(Style style, QWidget* parent = nullptr);

    /// Stops avoiding the keyboard before anything of the view is torn down: the input losing
    /// its focus on the way closes the keyboard.
    ~KeyboardAvoidingTableView() override;

    const KeyboardAvoidance& keyboardAvoidance() const { return *m_avoidance; }
    KeyboardAvoidance& keyboardAvoidance() { return *m_avoidance; }

private:
    KeyboardAvoidance* m_avoidance;
};

} // namespace kit
