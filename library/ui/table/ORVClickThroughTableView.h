#pragma once

#include "ui/table/ORVTableView.h"

/// A table whose empty background lets touches through to whatever lies behind it; a touch on a
/// cell (or a header, footer or other view of the table) is the table's as usual.
class ORVClickThroughTableView : public ORVTableView {
    Q_OBJECT
public:
    explicit ORVClickThroughTableView(QWidget* parent = nullptr);
    explicit ORVClickThroughTableView(Style style, QWidget* parent = nullptr);

    /// Whether a touch at `point` (in this view's coordinates) is the table's: when one of its
    /// views that is shown, not fully transparent and takes touches contains it.
    bool pointInside(const QPoint& point) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void markEmptyPartsAsPassingThrough();
};
