/*
 * Runs a transition as a child QObject of its view. `start` pictures the view, runs the changes,
 * pictures it again and lays a TransitionOverlay over it, whose frames come from the subclass's
 * `paintFrame`. The shared Animator moves progress from 0 to 1 through `setProgress`, which
 * repaints the overlay. `finish`, reached at the animator's end or through `finishNow`, removes
 * the overlay, schedules deletion and runs the completion once. `m_done` guards `finish` and marks
 * the transition as no longer running.
 */
#include "kit/ui/transitions/SnapshotTransition.h"

#include "kit/ui/animation/Animator.h"
#include "kit/ui/transitions/TransitionOverlay.h"
#include "kit/ui/transitions/ViewSnapshot.h"

#include <QWidget>

namespace kit {

SnapshotTransition::SnapshotTransition(QWidget* view, double durationSeconds, AnimationCurve curve)
    : QObject(view), m_duration(durationSeconds), m_curve(curve) {}

SnapshotTransition::~SnapshotTransition() {
    delete m_overlay.data();
}

SnapshotTransition* SnapshotTransition::runningTransition(const QWidget* view) {
    if (!view) {
        return nullptr;
    }
    for (QObject* child : view->children()) {
        auto* transition = qobject_cast<SnapshotTransition*>(child);
        // A finished transition stays a child until `deleteLater` runs, so `m_done` skips it.
        if (transition && !transition->m_done) {
            return transition;
        }
    }
    return nullptr;
}

QWidget* SnapshotTransition::view() const {
    return qobject_cast<QWidget*>(parent());
}

void SnapshotTransition::start(const std::function<void()>& changes, Completion completion) {
    QWidget* widget = view();
    if (SnapshotTransition* running = runningTransition(widget); running && running != this) {
        // Only one transition at a time covers a view: the older one jumps to its end first.
        running->finishNow();
    }
    m_completion = std::move(completion);
    prepare();
    m_before = ViewSnapshot::picture(widget);
    if (changes) {
        changes();
    }
    if (!view()) {
        return; // the changes took the view away
    }
    m_after = ViewSnapshot::picture(widget);
    m_overlay = new TransitionOverlay(
        widget, overlayMargins(widget->size()), [this](QPainter& painter, const QRectF& bounds) {
            // Frames are clipped to the view's rectangle plus the subclass's margins, the same
            // area the overlay was given.
            painter.setClipRect(bounds.marginsAdded(QMarginsF(overlayMargins(bounds.size().toSize()))));
            paintFrame(painter, bounds, m_progress);
        });

    AnimationOptions options;
    options.duration = m_duration;
    options.curve = m_curve;
    AnimatedChange change;
    change.target = this;
    change.key = "progress";
    change.to = 1.0;
    // The animation always starts from 0, whatever `m_progress` holds.
    change.get = [] { return QVariant(0.0); };
    change.set = [this](const QVariant& value) { setProgress(value.toDouble()); };
    // The animator may report after this object is gone; the QPointer makes that call do nothing.
    QPointer<SnapshotTransition> self(this);
    Animator::shared().animate(options, {change}, [self](bool finished) {
        if (self) {
            self->finish(finished);
        }
    });
}

QMargins SnapshotTransition::overlayMargins(const QSize&) const {
    return {};
}

void SnapshotTransition::finishNow() {
    if (m_done) {
        return;
    }
    // Cancelling first stops the animator from stepping progress after the jump to 1.
    Animator::shared().cancelAll(this);
    setProgress(1);
    finish(true);
}

void SnapshotTransition::setProgress(double progress) {
    m_progress = progress;
    if (m_overlay) {
        m_overlay->refresh();
    }
}

void SnapshotTransition::finish(bool finished) {
    if (m_done) {
        return;
    }
    m_done = true;
    delete m_overlay.data();
    // The completion is moved out first, so it runs only once, even if it starts another
    // transition on the same view.
    Completion completion = std::move(m_completion);
    deleteLater();
    if (completion) {
        completion(finished);
    }
}

} // namespace kit
