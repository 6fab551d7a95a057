/*
 * Looks up sections by key, and rows by path or key across all sections, and removes rows by path
 * or key. Key searches scan the sections in order and take the first section whose rows hold the
 * key, so a key repeated in several sections resolves to the earliest.
 */
#include "ui/table/ORVTableViewSections.h"

namespace {

// Null section keys never match.
auto keyIs(const QString& key) {
    return [key](const ORVTableViewSections::Section& section) {
        return !section->key().isNull() && section->key() == key;
    };
}

} // namespace

qint64 ORVTableViewSections::indexOfSectionWithKey(const QString& key) const {
    return m_sections.firstIndexWhere(keyIs(key));
}

ORVTableViewSections::Section ORVTableViewSections::sectionWithKey(const QString& key) const {
    return m_sections.firstWhere(keyIs(key));
}

ORVTableViewSections::Row ORVTableViewSections::rowAtIndexPath(const kit::IndexPath& indexPath) const {
    // Negative parts are refused before the unsigned cast, where -1 would become the largest
    // quint64.
    if (indexPath.section < 0 || indexPath.row < 0) {
        return nullptr;
    }
    const Section section = sectionAtIndex(static_cast<quint64>(indexPath.section));
    return section ? section->rows().rowAtIndex(static_cast<quint64>(indexPath.row)) : nullptr;
}

ORVTableViewSections::Row ORVTableViewSections::rowWithKey(const QString& key) const {
    const auto path = indexPathOfFirstRowWithKey(key);
    return path ? rowAtIndexPath(*path) : nullptr;
}

std::optional<kit::IndexPath> ORVTableViewSections::indexPathOfFirstRowWithKey(const QString& key) const {
    for (quint64 section = 0; section < count(); ++section) {
        // The section is never null here: the list refuses null entries and the index is below the
        // count.
        const qint64 row = m_sections.at(section)->rows().indexOfRowWithKey(key);
        if (row != ORVNotFound) {
            return kit::IndexPath::forRow(static_cast<int>(row), static_cast<int>(section));
        }
    }
    return std::nullopt;
}

void ORVTableViewSections::removeRowAtIndexPath(const kit::IndexPath& indexPath) {
    const Section section =
        indexPath.section < 0 ? nullptr : sectionAtIndex(static_cast<quint64>(indexPath.section));
    // A row beyond the section's end is left to removeRowAtIndex, which warns itself.
    if (!section || indexPath.row < 0) {
        qWarning("ORVTableView: no row at (row %d, section %d) to remove", indexPath.row, indexPath.section);
        return;
    }
    section->rows().removeRowAtIndex(static_cast<quint64>(indexPath.row));
}

void ORVTableViewSections::removeFirstRowWithKey(const QString& key) {
    if (const auto path = indexPathOfFirstRowWithKey(key)) {
        removeRowAtIndexPath(*path);
    }
}

void ORVTableViewSections::removeRowsWithKeys(std::initializer_list<QString> keys) {
    for (const QString& key : keys) {
        // A null key ends the loop; an empty non-null key is still searched.
        if (key.isNull()) {
            return;
        }
        removeFirstRowWithKey(key);
    }
}
