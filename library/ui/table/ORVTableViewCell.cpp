/*
 * Passes style and reuse identifier to the base cell; filling from a row is left to subclasses.
 */
#include "ui/table/ORVTableViewCell.h"

ORVTableViewCell::ORVTableViewCell(Style style, const QString& reuseIdentifier, ORVTableView*)
    : kit::TableViewCell(style, reuseIdentifier) {}

void ORVTableViewCell::updateCellWithRow(ORVTableViewRow&) {}
