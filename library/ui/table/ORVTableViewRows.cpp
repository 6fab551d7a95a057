/*
 * Finds rows of one section by key, data or cell, each search handing a predicate to the ordered
 * list's first-match scan.
 */
#include "ui/table/ORVTableViewRows.h"

namespace {

// A null key never matches, so rows made without a key are not found by key; an empty but non-null
// key does match.
auto keyIs(const QString& key) {
    return [key](const ORVTableViewRows::Row& row) { return !row->key().isNull() && row->key() == key; };
}

// An invalid QVariant never matches, even when searching for an invalid one.
auto dataIs(const QVariant& data) {
    return [data](const ORVTableViewRows::Row& row) { return row->data().isValid() && row->data() == data; };
}

auto cellIs(const kit::TableViewCell* cell) {
    return [cell](const ORVTableViewRows::Row& row) {
        // A search for a null cell finds nothing.
        return row->cellInstance() && row->cellInstance() == cell;
    };
}

} // namespace

void ORVTableViewRows::removeRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        // Stops at the first null; rows after it stay.
        if (!row) {
            return;
        }
        removeRow(row);
    }
}

ORVTableViewRows::Row ORVTableViewRows::rowWithKey(const QString& key) const {
    return m_rows.firstWhere(keyIs(key));
}

qint64 ORVTableViewRows::indexOfRowWithKey(const QString& key) const {
    return m_rows.firstIndexWhere(keyIs(key));
}

ORVTableViewRows::Row ORVTableViewRows::rowWithData(const QVariant& data) const {
    return m_rows.firstWhere(dataIs(data));
}

qint64 ORVTableViewRows::indexOfRowWithData(const QVariant& data) const {
    return m_rows.firstIndexWhere(dataIs(data));
}

ORVTableViewRows::Row ORVTableViewRows::rowWithCellInstance(const kit::TableViewCell* cell) const {
    return m_rows.firstWhere(cellIs(cell));
}

qint64 ORVTableViewRows::indexOfRowWithCellInstance(const kit::TableViewCell* cell) const {
    return m_rows.firstIndexWhere(cellIs(cell));
}
