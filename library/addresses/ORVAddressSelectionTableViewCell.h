#pragma once

#include "kit/ui/table/TableViewCell.h"

/// The address picker's nearby row: the nearby icon in front of the title and detail, a
/// disclosure indicator and a thin line along its bottom edge.
class ORVAddressSelectionTableViewCell : public kit::TableViewCell {
    Q_OBJECT
public:
    /// Always of the subtitle style, whatever `style` asks.
    explicit ORVAddressSelectionTableViewCell(Style style = Style::Subtitle,
                                              const QString& reuseIdentifier = cellIdentifier());

    static QString cellIdentifier() { return QStringLiteral("ORVAddressSelectionTableViewCell"); }

    void layoutSubviews() override;

private:
    QWidget* m_iconView = nullptr;
    QWidget* m_separator = nullptr;
};
