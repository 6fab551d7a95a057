/*
 * Marks itself in the constructor and hands its hit test to ORVTouchPassThrough; presses are
 * routed again on every show, after the base class has handled the show.
 */
#include "ui/views/ORVPassThroughView.h"

#include "ui/views/ORVTouchPassThrough.h"

ORVPassThroughView::ORVPassThroughView(QWidget* parent) : kit::View(parent) {
    ORVTouchPassThrough::mark(*this);
}

bool ORVPassThroughView::pointInside(const QPoint& point) const {
    return ORVTouchPassThrough::pointInside(*this, point);
}

void ORVPassThroughView::showEvent(QShowEvent* event) {
    kit::View::showEvent(event);
    ORVTouchPassThrough::routePressesOf(*this);
}
