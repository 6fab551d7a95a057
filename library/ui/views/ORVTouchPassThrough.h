#pragma once

#include <QPoint>

class QWidget;

/// Touch routing for views that only take touches where one of their subviews does (the
/// pass-through view and scroll view): a touch on an empty part of such a view goes to the views
/// behind it, as if the view were not there.
///
/// Qt finds the widget under a press by its rectangle alone, so the routing sits on the window:
/// before the window delivers a press, every marked view that does not claim the point is taken
/// out of the search for that one press.
class ORVTouchPassThrough {
public:
    ORVTouchPassThrough() = delete;

    /// Marks `view` as passing touches through on its empty parts.
    static void mark(QWidget& view);
    /// Routes the presses of the window that shows `view`. Call it when the view is shown (its
    /// window exists by then); a window is routed once however often it is called.
    static void routePressesOf(QWidget& view);

    /// Whether `view`, marked or not, takes a touch at `point` (in its own coordinates): a
    /// marked view when one of its subviews that is shown, not fully transparent and takes
    /// touches contains the point (asked in turn, in the subview's coordinates); any other
    /// widget when the point lies inside it.
    static bool pointInside(const QWidget& view, const QPoint& point);

    static bool passesTouchesThrough(const QWidget& view);
};
