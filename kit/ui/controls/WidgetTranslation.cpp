/*
 * Moves widgets by an offset kept in a dynamic property.
 */
#include "kit/ui/controls/WidgetTranslation.h"

#include <QVariant>
#include <QWidget>

namespace kit {

namespace {

constexpr char kTranslationProperty[] = "kitTranslation";

} // namespace

QPointF WidgetTranslation::translation(const QWidget* widget) {
    return widget->property(kTranslationProperty).toPointF();
}

void WidgetTranslation::setTranslation(QWidget* widget, const QPointF& offset) {
    // The old offset is rounded as it was applied, so setting 5.6 and then 0 moves right by 6 and
    // back by 6.
    const QPoint applied = translation(widget).toPoint();
    widget->setProperty(kTranslationProperty, offset);
    widget->move(widget->pos() - applied + offset.toPoint());
}

} // namespace kit
