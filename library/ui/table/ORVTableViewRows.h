#pragma once

#include "ui/table/ORVOrderedList.h"
#include "ui/table/ORVTableViewRow.h"

/// The ordered rows of a section. Lookups by key, data or cell find the first row, in order,
/// whose value equals the one given; a row whose value is empty never matches.
class ORVTableViewRows {
public:
    using Row = std::shared_ptr<ORVTableViewRow>;

    const std::vector<Row>& data() const { return m_rows.data(); }
    quint64 count() const { return m_rows.count(); }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }

    void addRow(const Row& row) { m_rows.add(row); }
    /// Adds the rows up to the first null.
    void addRows(std::initializer_list<Row> rows) { m_rows.addUntilNull(rows); }
    void addRowsFromArray(const std::vector<Row>& rows) { m_rows.addFromArray(rows); }
    void insertRow(const Row& row, quint64 index) { m_rows.insert(row, index); }
    /// Removes every occurrence of `row`.
    void removeRow(const Row& row) { m_rows.remove(row); }
    /// Removes each row up to the first null like `removeRow`.
    void removeRows(std::initializer_list<Row> rows);
    void removeRowAtIndex(quint64 index) { m_rows.removeAt(index); }
    void removeAllRows() { m_rows.removeAll(); }

    /// The row at `index`, or null outside the list.
    Row rowAtIndex(quint64 index) const { return m_rows.at(index); }
    qint64 indexOfRow(const Row& row) const { return m_rows.indexOf(row); }
    Row rowWithKey(const QString& key) const;
    qint64 indexOfRowWithKey(const QString& key) const;
    Row rowWithData(const QVariant& data) const;
    qint64 indexOfRowWithData(const QVariant& data) const;
    Row rowWithCellInstance(const kit::TableViewCell* cell) const;
    qint64 indexOfRowWithCellInstance(const kit::TableViewCell* cell) const;

private:
    ORVOrderedList<ORVTableViewRow> m_rows;
};
