/*
 * Reads design-time values for controls that style themselves. The font size is the explicitly set
 * one or a default. The size takes its width or height from layout constraints that name the
 * widget.
 */
#include "ui/styling/ORVDesignMetrics.h"

#include "kit/ui/Font.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QWidget>

qreal ORVDesignMetrics::pointSize(const QWidget& widget, qreal defaultSize) {
    // WA_SetFont is set only after an explicit setFont, so an inherited font counts as unset.
    if (!widget.testAttribute(Qt::WA_SetFont)) {
        return defaultSize;
    }
    return kit::Font::pointSize(widget.font());
}

QSizeF ORVDesignMetrics::designSize(const QWidget& widget) {
    QSizeF size = widget.size();
    const QString name = widget.objectName();
    if (name.isEmpty()) {
        return size;
    }
    // Searches every constraint in the widget's window for its object name; a later matching
    // constraint overrides an earlier one for the same side.
    for (const kit::LayoutConstraint* constraint : widget.window()->findChildren<kit::LayoutConstraint*>()) {
        if (constraint->item() != name) {
            continue;
        }
        const qreal length = constraint->constant();
        if (constraint->layoutAttribute() == kit::LayoutConstraint::Attribute::Width) {
            size.setWidth(length);
        } else if (constraint->layoutAttribute() == kit::LayoutConstraint::Attribute::Height) {
            size.setHeight(length);
        }
    }
    return size;
}

QColor colorWithAlphaComponent(const QColor& color, qreal alpha) {
    QColor result(color);
    result.setAlphaF(static_cast<float>(alpha));
    return result;
}
