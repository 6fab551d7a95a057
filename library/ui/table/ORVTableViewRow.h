#pragma once

#include "ui/table/ORVTableViewCell.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class ORVTableView;

/// One row of a table model: a key the screen finds it by and either a ready-made cell or the
/// way to build one (cell class, style, data, whether built cells are reused). A class-built
/// row that is not reused keeps the cell it builds and from then on acts as a ready-cell row.
class ORVTableViewRow {
public:
    ORVTableViewRow(const QString& key, kit::TableViewCell* cellInstance, std::optional<double> height);
    ORVTableViewRow(const QString& key, std::optional<ORVTableViewCellClass> cellClass, qint64 style,
                    const QVariant& data, bool dequeuable, std::optional<double> height);
    ORVTableViewRow(const ORVTableViewRow&) = delete;
    ORVTableViewRow& operator=(const ORVTableViewRow&) = delete;
    /// Deletes a ready cell that no table has taken.
    ~ORVTableViewRow();

    static std::shared_ptr<ORVTableViewRow> rowWithKey(const QString& key, kit::TableViewCell* cellInstance,
                                                       double height);
    static std::shared_ptr<ORVTableViewRow> rowWithCellInstance(kit::TableViewCell* cellInstance,
                                                                double height);
    static std::shared_ptr<ORVTableViewRow> rowWithKey(const QString& key, kit::TableViewCell* cellInstance);
    static std::shared_ptr<ORVTableViewRow> rowWithCellInstance(kit::TableViewCell* cellInstance);
    static std::shared_ptr<ORVTableViewRow> rowWithCellClass(const ORVTableViewCellClass& cellClass,
                                                             const QString& key, const QVariant& data,
                                                             bool dequeuable, double height);
    static std::shared_ptr<ORVTableViewRow> rowWithCellClass(const ORVTableViewCellClass& cellClass,
                                                             qint64 style, const QString& key,
                                                             const QVariant& data, bool dequeuable);
    static std::shared_ptr<ORVTableViewRow> rowWithCellClass(const ORVTableViewCellClass& cellClass,
                                                             const QString& key, const QVariant& data,
                                                             bool dequeuable);

    QString key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    kit::TableViewCell* cellInstance() const { return m_cellInstance; }
    const std::optional<ORVTableViewCellClass>& cellClass() const { return m_cellClass; }
    qint64 style() const { return m_style; }
    QVariant data() const { return m_data; }
    void setData(const QVariant& data) { m_data = data; }
    bool isDequeuable() const { return m_dequeuable; }
    /// The fixed height, kept in single precision, or none.
    std::optional<float> heightReference() const { return m_heightReference; }

    /// The cell to show: a ready cell unchanged; else one built from the class (taken from the
    /// table's reuse queue when dequeuable, kept when not) and updated with this row; else null.
    kit::TableViewCell* cellInstanceForRowWithTableView(ORVTableView& tableView);
    /// The style number followed directly by the cell class's name ("1ORVSettingsTableViewCell").
    QString reuseIdentifier() const;
    /// The fixed height, else the ready cell's height, else the class's `cellHeight`, else 0.
    double height() const;
    /// Stores `height` as a single-precision fixed height.
    void setHeight(double height);
    /// Grows the row by the free space below the table's content, when there is any.
    void sizeToFillScreen(ORVTableView& tableView);

private:
    QString m_key;
    QPointer<kit::TableViewCell> m_cellInstance;
    std::optional<ORVTableViewCellClass> m_cellClass;
    qint64 m_style = 0;
    QVariant m_data;
    bool m_dequeuable = false;
    std::optional<float> m_heightReference;
};
