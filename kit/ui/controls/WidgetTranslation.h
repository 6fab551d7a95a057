#pragma once

#include <QPointF>

class QWidget;

namespace kit {

/// An offset of any widget from the place its parent or layout gave it (the shake of a text
/// field, a box sliding in). Setting it moves the widget by the change; a later layout pass
/// puts the widget back where the layout wants it.
class WidgetTranslation {
public:
    static QPointF translation(const QWidget* widget);
    static void setTranslation(QWidget* widget, const QPointF& offset);
};

} // namespace kit
