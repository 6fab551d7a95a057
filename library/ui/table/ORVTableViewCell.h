#pragma once

#include "kit/ui/table/TableViewCell.h"

#include <QString>
#include <functional>

class ORVTableView;
class ORVTableViewRow;

/// The base of cells that rows build from a class: a row makes one with the row's style, its
/// reuse identifier and the table, then fills it with `updateCellWithRow`.
class ORVTableViewCell : public kit::TableViewCell {
    Q_OBJECT
public:
    ORVTableViewCell(Style style, const QString& reuseIdentifier, ORVTableView* tableView);

    /// Fills the cell from the row (usually its data); the base does nothing.
    virtual void updateCellWithRow(ORVTableViewRow& row);
    /// The height of class-built rows without a fixed height; the base answers 0.
    static double cellHeight() { return 0; }
};

/// A cell class as rows name it: its name, how to make one and the height its rows take.
struct ORVTableViewCellClass {
    using Factory = std::function<kit::TableViewCell*(
        kit::TableViewCell::Style style, const QString& reuseIdentifier, ORVTableView* tableView)>;

    QString name;
    Factory make;
    std::function<double()> cellHeight;

    template <class Cell> static ORVTableViewCellClass of() {
        return {QString::fromLatin1(Cell::staticMetaObject.className()),
                [](kit::TableViewCell::Style style, const QString& reuseIdentifier, ORVTableView* tableView)
                    -> kit::TableViewCell* { return new Cell(style, reuseIdentifier, tableView); },
                [] { return Cell::cellHeight(); }};
    }
};
