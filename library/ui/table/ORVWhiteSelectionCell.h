#pragma once

#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/table/TableViewCell.h"

#include <QPointer>

/// A cell whose highlight is a soft white (white at 20 %), with a separator line from its
/// layout that can be hidden while the row is highlighted.
class ORVWhiteSelectionCell : public kit::TableViewCell, public kit::NibAwakable {
    Q_OBJECT
public:
    using kit::TableViewCell::TableViewCell;

    void awakeFromNib() override;

    QWidget* separatorLineView() const { return m_separatorLineView; }
    void setSeparatorLineView(QWidget* view) { m_separatorLineView = view; }
    void hideSeparatorLine();
    void showSeparatorLine();

private:
    QPointer<QWidget> m_separatorLineView;
};
