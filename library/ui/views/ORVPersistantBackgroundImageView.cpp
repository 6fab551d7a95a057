/*
 * The ordinary setter does nothing, and setPersistentBackgroundColor calls the base class setter
 * directly, going past that override.
 */
#include "ui/views/ORVPersistantBackgroundImageView.h"

ORVPersistantBackgroundImageView::ORVPersistantBackgroundImageView(QWidget* parent)
    : kit::ImageView(parent) {}

void ORVPersistantBackgroundImageView::setBackgroundColor(const QColor&) {}

void ORVPersistantBackgroundImageView::setPersistentBackgroundColor(const QColor& color) {
    kit::ImageView::setBackgroundColor(color);
}
