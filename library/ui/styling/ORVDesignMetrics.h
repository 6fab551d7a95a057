#pragma once

#include <QColor>
#include <QSizeF>

class QWidget;

/// What a control was designed with when it styles itself: the font size and the frame its
/// layout resource (or the code that made it) gave it.
class ORVDesignMetrics {
public:
    ORVDesignMetrics() = delete;

    /// The size of a label's font when nobody set one.
    static constexpr qreal kDefaultLabelPointSize = 17;
    /// The size of a button's title font when nobody set one.
    static constexpr qreal kDefaultButtonPointSize = 15;

    /// The size in points of the font `widget` holds, or `defaultSize` when its font was never
    /// set (a control made in code starts at its kind's default size).
    static qreal pointSize(const QWidget& widget, qreal defaultSize);

    /// The size `widget` was designed at: its current size, except where its layout resource
    /// gives it a width or height constraint, whose design-time constant counts (the layout
    /// applies and adapts those constants only after its widgets have styled themselves).
    static QSizeF designSize(const QWidget& widget);
};

/// `color` with its alpha replaced by `alpha`.
QColor colorWithAlphaComponent(const QColor& color, qreal alpha);
