#pragma once

#include "ui/table/ORVTableViewSections.h"

#include "kit/ui/table/KeyboardAvoidingTableView.h"

#include <optional>

/// A table that owns its model: keyed sections of keyed rows. The screen's data source and
/// delegate read only the model; after changing it the screen reloads the table itself.
class ORVTableView : public kit::KeyboardAvoidingTableView {
    Q_OBJECT
public:
    explicit ORVTableView(QWidget* parent = nullptr);
    explicit ORVTableView(Style style, QWidget* parent = nullptr);

    ORVTableViewSections& sections() { return m_sections; }
    const ORVTableViewSections& sections() const { return m_sections; }

    /// The row just above: the previous row of the same section, else the last row of the
    /// section before when that has rows; else none (an empty section before is not skipped).
    std::optional<kit::IndexPath> previousIndexPath(const kit::IndexPath& indexPath) const;

private:
    ORVTableViewSections m_sections;
};
