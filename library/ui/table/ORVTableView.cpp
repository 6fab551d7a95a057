/*
 * Builds the keyed table on the keyboard-avoiding base and steps back one row through its own
 * sections.
 */
#include "ui/table/ORVTableView.h"

ORVTableView::ORVTableView(QWidget* parent) : kit::KeyboardAvoidingTableView(parent) {}

ORVTableView::ORVTableView(Style style, QWidget* parent) : kit::KeyboardAvoidingTableView(style, parent) {}

std::optional<kit::IndexPath> ORVTableView::previousIndexPath(const kit::IndexPath& indexPath) const {
    if (indexPath.row > 0) {
        return kit::IndexPath::forRow(indexPath.row - 1, indexPath.section);
    }
    // Row 0 of section 2, after a section of 3 rows, gives row 2 of section 1.
    if (indexPath.section > 0) {
        const auto before = m_sections.sectionAtIndex(static_cast<quint64>(indexPath.section - 1));
        if (before && before->rows().count() > 0) {
            return kit::IndexPath::forRow(static_cast<int>(before->rows().count() - 1),
                                          indexPath.section - 1);
        }
    }
    return std::nullopt;
}
