/*
 * Keeps presses on the empty parts of marked views going to whatever lies behind them. mark tags a
 * view with a dynamic property. routePressesOf puts one PressRouter on each window and tags the
 * window so that later calls do nothing. For each press, the router asks the top-level widget
 * which child is under the point. It makes each marked hit transparent to mouse events so the next
 * search looks past it, re-sends the press, and then restores the attribute. pointInside answers
 * the same question recursively from a marked view's subviews.
 */
#include "ui/views/ORVTouchPassThrough.h"

#include "kit/ui/controls/WidgetAlpha.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace {

constexpr char kPassesThroughProperty[] = "orvPassesTouchesThrough";

/// Watches the presses a window receives and hides the marked views that do not claim the point
/// from Qt's search for the widget under it, for the time that press is delivered.
class PressRouter : public QObject {
public:
    PressRouter(QWindow* window, QWidget* topLevel) : QObject(window), m_topLevel(topLevel) {}

    static constexpr char kInstalledProperty[] = "orvPressRouter";

protected:
    // Only presses and double clicks are rerouted; moves and releases go to whichever widget took
    // the press.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press =
            event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        // m_routing stops re-entry: sendEvent below hands this same press to the window again, and
        // without the flag the filter would reroute it endlessly.
        if (!press || m_routing || !m_topLevel) {
            return false;
        }
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Held as QPointer because delivering the press may delete a widget; only the ones still
        // alive are restored.
        std::vector<QPointer<QWidget>> stepAside;
        // Each pass hides the hit, so the next childAt finds the widget beneath it; the loop stops
        // at the first unmarked hit or at empty space. Example: a marked overlay over a map gives
        // the overlay first, then the map, which ends the loop.
        for (QWidget* hit = m_topLevel->childAt(point);
             hit && ORVTouchPassThrough::passesTouchesThrough(*hit); hit = m_topLevel->childAt(point)) {
            hit->setAttribute(Qt::WA_TransparentForMouseEvents, true);
            stepAside.emplace_back(hit);
        }
        if (stepAside.empty()) {
            return false;
        }
        m_routing = true;
        QCoreApplication::sendEvent(watched, event);
        m_routing = false;
        for (const QPointer<QWidget>& view : stepAside) {
            if (view) {
                view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            }
        }
        // The original event is consumed because its copy was already delivered with the marked
        // views out of the way.
        return true;
    }

private:
    QPointer<QWidget> m_topLevel;
    bool m_routing = false;
};

} // namespace

void ORVTouchPassThrough::mark(QWidget& view) {
    view.setProperty(kPassesThroughProperty, true);
}

void ORVTouchPassThrough::routePressesOf(QWidget& view) {
    QWidget* topLevel = view.window();
    QWindow* window = topLevel ? topLevel->windowHandle() : nullptr;
    // The window property ensures that only one router ever watches a window.
    if (!window || window->property(PressRouter::kInstalledProperty).toBool()) {
        return;
    }
    window->setProperty(PressRouter::kInstalledProperty, true);
    // Parented to the window, so the router is deleted with it.
    window->installEventFilter(new PressRouter(window, topLevel));
}

bool ORVTouchPassThrough::passesTouchesThrough(const QWidget& view) {
    return view.property(kPassesThroughProperty).toBool();
}

bool ORVTouchPassThrough::pointInside(const QWidget& view, const QPoint& point) {
    if (!passesTouchesThrough(view)) {
        return view.rect().contains(point);
    }
    // Only direct children are asked here; deeper levels are reached through the recursion below.
    const QList<QWidget*> subviews = view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(subviews.begin(), subviews.end(), [&](const QWidget* subview) {
        // mapFromParent moves the point into the subview's coordinates: a subview at (10, 20) sees
        // the point (15, 25) as (5, 5).
        return !subview->isHidden() && kit::WidgetAlpha::alpha(subview) > 0 &&
               !subview->testAttribute(Qt::WA_TransparentForMouseEvents) && !subview->isWindow() &&
               pointInside(*subview, subview->mapFromParent(point));
    });
}
