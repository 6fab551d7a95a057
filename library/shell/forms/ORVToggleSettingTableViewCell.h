/*
 * Declares a table cell whose accessory is a switch. The cell records its row's key and holds a
 * weak delegate, which hears each touch on the switch.
 */
#pragma once

#include "kit/ui/controls/Switch.h"
#include "ui/table/ORVTableViewCell.h"

#include <QPointer>
#include <memory>

class ORVToggleSettingTableViewCellDelegate;

/// A settings row with a switch as its accessory; a touch on the switch tells the delegate.
class ORVToggleSettingTableViewCell : public ORVTableViewCell {
    Q_OBJECT
public:
    ORVToggleSettingTableViewCell(Style style, const QString& reuseIdentifier, ORVTableView* tableView);

    void updateCellWithRow(ORVTableViewRow& row) override;
    void toggledOnOff();

    QString key() const { return m_key; }
    kit::Switch* onOff() const { return m_onOff; }
    // Locks the weak reference, so this returns null once the delegate's owner has been destroyed.
    std::shared_ptr<ORVToggleSettingTableViewCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<ORVToggleSettingTableViewCellDelegate>& delegate) {
        m_delegate = delegate;
    }

private:
    // The key of the row last shown in this cell, used to tell which setting was flipped.
    QString m_key;
    QPointer<kit::Switch> m_onOff;
    std::weak_ptr<ORVToggleSettingTableViewCellDelegate> m_delegate;
};
