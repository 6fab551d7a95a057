#pragma once

#include "kit/ui/table/TableViewCell.h"

#include <memory>

/// The base of cells loaded once from the layout resource named after their class and wrapped
/// in rows as ready-made cells.
class ORVInstanceableCell : public kit::TableViewCell {
    Q_OBJECT
public:
    using kit::TableViewCell::TableViewCell;

    /// A new `Cell` from the layout resource named after it, or null (after a layout error)
    /// when the resource does not make one.
    template <class Cell> static Cell* newCellFromNib() {
        QWidget* view = loadFromNib(QString::fromLatin1(Cell::staticMetaObject.className()));
        auto* cell = qobject_cast<Cell*>(view);
        if (!cell) {
            delete view;
        }
        return cell;
    }

    /// Applies the cell's texts; cells override it and their screens call it when texts change.
    virtual void localizeCell() {}

private:
    static QWidget* loadFromNib(const QString& layoutName);
};
