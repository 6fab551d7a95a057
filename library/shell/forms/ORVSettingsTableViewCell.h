#pragma once

#include "ui/table/ORVTableViewCell.h"

/// The language row of the settings: the title left and the language's name right.
class ORVSettingsTableViewCell : public ORVTableViewCell {
    Q_OBJECT
public:
    ORVSettingsTableViewCell(Style style, const QString& reuseIdentifier, ORVTableView* tableView);

    void updateCellWithRow(ORVTableViewRow& row) override;
};
