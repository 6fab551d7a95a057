#pragma once

#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/table/TableViewCell.h"

/// A small entry of the side menu, built from the layout "ORVSubMenuCell": the table cell's
/// own text label in the brand's dark text colour and a small font.
class ORVSubMenuCell : public kit::TableViewCell, public kit::NibAwakable {
    Q_OBJECT
public:
    explicit ORVSubMenuCell(QWidget* parent = nullptr);

    static constexpr qreal kTextPointSize = 13;

    void awakeFromNib() override;
};
