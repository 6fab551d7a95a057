#pragma once

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <functional>

class QWidget;

namespace kit {

class LayoutConstraint;
class View;

/// One property of one object that an animation moves to `to`. `key` names the property, so a
/// second animation of the same key on the same target replaces the first. The getter reads
/// the starting value when the animation is made; the setter is only called while the target
/// is alive.
struct AnimatedChange {
    using Getter = std::function<QVariant()>;
    using Setter = std::function<void(const QVariant&)>;

    QPointer<QObject> target;
    QByteArray key;
    QVariant to;
    Getter get;
    Setter set;

    /// The widget's geometry in its parent.
    static AnimatedChange frame(QWidget* widget, const QRect& frame);
    /// The widget's opacity (see WidgetAlpha).
    static AnimatedChange alpha(QWidget* widget, qreal alpha);
    static AnimatedChange backgroundColor(View* view, const QColor& color);
    /// The widget's offset from where its layout put it (see WidgetTranslation).
    static AnimatedChange translation(QWidget* widget, const QPointF& offset);
    /// The view's rotation about its centre, in degrees.
    static AnimatedChange rotation(View* view, qreal degrees);
    static AnimatedChange constant(LayoutConstraint* constraint, qreal constant);
    /// Any Qt property of the object, through its getter and setter.
    static AnimatedChange property(QObject* object, const char* name, const QVariant& value);
};

} // namespace kit
