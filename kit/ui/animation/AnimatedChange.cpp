/*
 * Builds AnimatedChange values for common properties. Each one pairs a target and key with the end
 * value, a getter that reads the current value and a setter that writes one. Both are lambdas that
 * capture the target's raw pointer.
 */
#include "kit/ui/animation/AnimatedChange.h"

#include "kit/ui/controls/View.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/controls/WidgetTranslation.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QWidget>

namespace kit {

AnimatedChange AnimatedChange::frame(QWidget* widget, const QRect& frame) {
    // The key "geometry" equals the Qt property name, so property(widget, "geometry", r) on the
    // same widget replaces this animation, and the other way round.
    return {widget, "geometry", frame, [widget] { return QVariant(widget->geometry()); },
            [widget](const QVariant& value) { widget->setGeometry(value.toRect()); }};
}

AnimatedChange AnimatedChange::alpha(QWidget* widget, qreal alpha) {
    return {widget, "alpha", alpha, [widget] { return QVariant(WidgetAlpha::alpha(widget)); },
            [widget](const QVariant& value) { WidgetAlpha::setAlpha(widget, value.toDouble()); }};
}

AnimatedChange AnimatedChange::backgroundColor(View* view, const QColor& color) {
    return {view, "backgroundColor", color, [view] { return QVariant(view->backgroundColor()); },
            [view](const QVariant& value) { view->setBackgroundColor(value.value<QColor>()); }};
}

AnimatedChange AnimatedChange::translation(QWidget* widget, const QPointF& offset) {
    return {widget, "translation", offset,
            [widget] { return QVariant(WidgetTranslation::translation(widget)); },
            [widget](const QVariant& value) { WidgetTranslation::setTranslation(widget, value.toPointF()); }};
}

AnimatedChange AnimatedChange::rotation(View* view, qreal degrees) {
    return {view, "rotation", degrees, [view] { return QVariant(view->rotation()); },
            [view](const QVariant& value) { view->setRotation(value.toDouble()); }};
}

AnimatedChange AnimatedChange::constant(LayoutConstraint* constraint, qreal constant) {
    return {constraint, "constant", constant, [constraint] { return QVariant(constraint->constant()); },
            [constraint](const QVariant& value) { constraint->setConstant(value.toDouble()); }};
}

AnimatedChange AnimatedChange::property(QObject* object, const char* name, const QVariant& value) {
    // The name is copied into a QByteArray held by both lambdas, so the caller's string need not
    // outlive this call; an unknown name reads as an invalid QVariant.
    const QByteArray key(name);
    return {object, key, value, [object, key] { return object->property(key.constData()); },
            [object, key](const QVariant& next) { object->setProperty(key.constData(), next); }};
}

} // namespace kit
