#pragma once

#include "kit/ui/controls/ImageView.h"

/// An image view whose background colour only its owner changes: the ordinary setter does
/// nothing, so a table cell's selection highlight leaves it alone.
class ORVPersistantBackgroundImageView : public kit::ImageView {
    Q_OBJECT
    /// What layouts set: the ordinary background colour property is ignored too.
    Q_PROPERTY(QColor persistentBackgroundColor READ backgroundColor WRITE setPersistentBackgroundColor)
public:
    explicit ORVPersistantBackgroundImageView(QWidget* parent = nullptr);

    void setBackgroundColor(const QColor& color) override;
    void setPersistentBackgroundColor(const QColor& color);
};
