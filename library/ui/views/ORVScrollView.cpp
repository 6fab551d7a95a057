#include "ui/views/ORVScrollView.h"

#include "ui/views/ORVTouchPassThrough.h"

ORVScrollView::ORVScrollView(QWidget* parent) : kit::ScrollView(parent) {
    // The content view only holds the content: its empty parts are empty parts of this view.
    ORVTouchPassThrough::mark(*this);
    ORVTouchPassThrough::mark(*contentView());
}

bool ORVScrollView::pointInside(const QPoint& point) const {
    return ORVTouchPassThrough::pointInside(*this, point);
}

void ORVScrollView::showEvent(QShowEvent* event) {
    kit::ScrollView::showEvent(event);
    ORVTouchPassThrough::routePressesOf(*this);
}
