#pragma once

#include <QtGlobal>

class QWidget;

namespace kit {

/// The opacity of any widget and its children, through a QGraphicsOpacityEffect that exists
/// only while the alpha is below 1 (it takes the place of any other graphics effect of the
/// widget). Below 0.01 the widget also stops taking touches, which then reach whatever lies
/// behind it.
class WidgetAlpha {
public:
    static constexpr qreal kTouchThreshold = 0.01;

    static qreal alpha(const QWidget* widget);
    static void setAlpha(QWidget* widget, qreal alpha);
};

} // namespace kit
