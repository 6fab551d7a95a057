/*
 * Makes the table and its content view pass touches on their empty areas to what lies behind them,
 * through ORVTouchPassThrough.
 */
#include "ui/table/ORVClickThroughTableView.h"

#include "ui/views/ORVTouchPassThrough.h"

ORVClickThroughTableView::ORVClickThroughTableView(QWidget* parent) : ORVTableView(parent) {
    markEmptyPartsAsPassingThrough();
}

ORVClickThroughTableView::ORVClickThroughTableView(Style style, QWidget* parent)
    : ORVTableView(style, parent) {
    markEmptyPartsAsPassingThrough();
}

void ORVClickThroughTableView::markEmptyPartsAsPassingThrough() {
    // The content view only holds the rows: its empty parts are the table's background.
    ORVTouchPassThrough::mark(*this);
    ORVTouchPassThrough::mark(*contentView());
}

bool ORVClickThroughTableView::pointInside(const QPoint& point) const {
    return ORVTouchPassThrough::pointInside(*this, point);
}

void ORVClickThroughTableView::showEvent(QShowEvent* event) {
    ORVTableView::showEvent(event);
    // Press routing is set up each time the table is shown, after the base class has handled the
    // event.
    ORVTouchPassThrough::routePressesOf(*this);
}
