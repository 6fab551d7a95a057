#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace kit {

class TableViewCell;

/// The cells a table keeps for reuse, by reuse identifier, and how to make new ones: a factory
/// or a layout resource registered for the identifier.
class TableReuseQueue {
public:
    using CellFactory = std::function<TableViewCell*(const QString& reuseIdentifier)>;

    void registerFactory(const QString& identifier, CellFactory factory);
    /// Cells of `identifier` are built from the layout `layoutName` (whose top widget must be
    /// a cell); a layout that does not give one is reported as a layout error.
    void registerLayout(const QString& identifier, const QString& layoutName);
    bool isRegistered(const QString& identifier) const;

    /// A waiting cell of that identifier, or null.
    TableViewCell* take(const QString& identifier);
    /// A new cell from the registration, or null when there is none.
    TableViewCell* make(const QString& identifier) const;
    /// Puts a cell that scrolled away into the queue (hidden).
    void put(TableViewCell* cell);
    int waitingCount(const QString& identifier) const;

private:
    QHash<QString, CellFactory> m_factories;
    QHash<QString, std::vector<QPointer<TableViewCell>>> m_waiting;
};

} // namespace kit
