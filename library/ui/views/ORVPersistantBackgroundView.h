#pragma once

#include "kit/ui/controls/View.h"

/// A view whose background colour only its owner changes: the ordinary setter does nothing,
/// so a table cell's selection highlight, which recolours every subview, leaves it alone.
class ORVPersistantBackgroundView : public kit::View {
    Q_OBJECT
    /// What layouts set: the ordinary background colour property is ignored too.
    Q_PROPERTY(QColor persistentBackgroundColor READ backgroundColor WRITE setPersistentBackgroundColor)
public:
    explicit ORVPersistantBackgroundView(QWidget* parent = nullptr);

    void setBackgroundColor(const QColor& color) override;
    void setPersistentBackgroundColor(const QColor& color);
};
