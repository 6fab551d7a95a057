/*
 * Animates the geometry changes that a layout change causes. It records every descendant widget's
 * frame, runs the change and forces the layouts to settle at once. Each moved widget is then put
 * back at its old frame and animated to its new one. While the views glide, the enabled layouts
 * are switched off so they cannot snap the views to their targets. The completion re-enables and
 * invalidates them whether or not the animation finished.
 */
#include "kit/ui/animation/LayoutAnimation.h"

#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/Animator.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace kit {

namespace {

void layOutNow(QWidget* view) {
    // Outer layouts first, then the ones inside them, as the widgets would on the next turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (view->layout()) {
        view->layout()->activate();
    }
    // Each descendant's layout is activated after the flush, so nested layouts are settled now.
    for (QWidget* child : view->findChildren<QWidget*>()) {
        if (child->layout()) {
            child->layout()->activate();
        }
    }
}

} // namespace

void animateLayoutChange(QWidget* view, const AnimationOptions& options,
                         const std::function<void()>& change) {
    // With no view there is nothing to measure; the change still runs, without animation.
    if (!view) {
        if (change) {
            change();
        }
        return;
    }
    // QPointer lets a child that the change deletes be skipped below.
    std::vector<std::pair<QPointer<QWidget>, QRect>> before;
    for (QWidget* child : view->findChildren<QWidget*>()) {
        before.emplace_back(child, child->geometry());
    }
    if (change) {
        change();
    }
    layOutNow(view);

    std::vector<AnimatedChange> changes;
    for (const auto& [child, frame] : before) {
        if (child && child->geometry() != frame) {
            const QRect target = child->geometry();
            // The view goes back to its old frame first, so the animation starts where it stood
            // and ends at target.
            child->setGeometry(frame);
            changes.push_back(AnimatedChange::frame(child, target));
        }
    }
    // Nothing moved, so no layouts are disabled and no animation starts.
    if (changes.empty()) {
        return;
    }
    // The layouts hold still while their views glide, and take over again at the end.
    std::vector<QPointer<QLayout>> layouts;
    // Only layouts enabled now are collected, so the completion re-enables only those disabled
    // here.
    for (QWidget* widget : view->findChildren<QWidget*>()) {
        if (widget->layout() && widget->layout()->isEnabled()) {
            layouts.emplace_back(widget->layout());
        }
    }
    if (view->layout() && view->layout()->isEnabled()) {
        layouts.emplace_back(view->layout());
    }
    for (QLayout* layout : layouts) {
        layout->setEnabled(false);
    }
    // Runs on both finish and interruption; invalidating makes the layouts recompute once they are
    // enabled again.
    Animator::shared().animate(options, std::move(changes), [layouts](bool) {
        for (const QPointer<QLayout>& layout : layouts) {
            if (layout) {
                layout->setEnabled(true);
                layout->invalidate();
            }
        }
    });
}

} // namespace kit
