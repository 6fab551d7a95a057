#pragma once

class ORVToggleSettingTableViewCell;

/// Hears the switch of a settings row.
class ORVToggleSettingTableViewCellDelegate {
public:
    virtual ~ORVToggleSettingTableViewCellDelegate() = default;
    virtual void didToggleCell(ORVToggleSettingTableViewCell& cell) { (void)cell; }
};
