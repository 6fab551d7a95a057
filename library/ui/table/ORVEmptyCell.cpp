/*
 * Builds a table cell with no separator inset, whichever constructor is used.
 */
#include "ui/table/ORVEmptyCell.h"

#include "ui/table/ORVTableViewStyler.h"

ORVEmptyCell::ORVEmptyCell(QWidget* parent) : kit::TableViewCell(parent) {
    ORVTableViewStyler::removeSeparatorInsetFromCell(this);
}

ORVEmptyCell::ORVEmptyCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : kit::TableViewCell(style, reuseIdentifier, parent) {
    ORVTableViewStyler::removeSeparatorInsetFromCell(this);
}
