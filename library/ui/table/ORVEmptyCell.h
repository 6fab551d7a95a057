#pragma once

#include "kit/ui/table/TableViewCell.h"

/// A blank row with a full-width separator.
class ORVEmptyCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit ORVEmptyCell(QWidget* parent = nullptr);
    ORVEmptyCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);
};
