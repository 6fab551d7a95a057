/*
 * setBackgroundColor is empty; setPersistentBackgroundColor reaches the base class setter
 * directly, going past that override.
 */
#include "ui/views/ORVPersistantBackgroundView.h"

ORVPersistantBackgroundView::ORVPersistantBackgroundView(QWidget* parent) : kit::View(parent) {}

void ORVPersistantBackgroundView::setBackgroundColor(const QColor&) {}

void ORVPersistantBackgroundView::setPersistentBackgroundColor(const QColor& color) {
    kit::View::setBackgroundColor(color);
}
