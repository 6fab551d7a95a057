#pragma once

#include "kit/ui/animation/AnimationOptions.h"

#include <QMargins>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <functional>

class QPainter;
class QWidget;

namespace kit {

class TransitionOverlay;

/// A transition of a view from how it looked before a change to how it looks after: both are
/// pictured, and an overlay over the view paints the frames in between while the view itself
/// already holds the new state. Progress runs on the shared Animator (scheduler ticks, virtual
/// time in tests). A new transition of the same view first finishes the running one.
class SnapshotTransition : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(bool finished)>;

    ~SnapshotTransition() override;

    /// The transition running on `view`, or null.
    static SnapshotTransition* runningTransition(const QWidget* view);

    QWidget* view() const;
    /// The eased progress, 0 to 1.
    double progress() const { return m_progress; }
    /// Jumps to the end: the overlay goes and the completion runs now.
    void finishNow();

protected:
    SnapshotTransition(QWidget* view, double durationSeconds, AnimationCurve curve);

    /// Pictures the view, runs `changes`, pictures it again and starts the frames.
    void start(const std::function<void()>& changes, Completion completion);
    /// Paints one frame over `bounds` (the view's rectangle).
    virtual void paintFrame(QPainter& painter, const QRectF& bounds, double progress) = 0;
    /// Called before the first picture is taken, for transitions that need more.
    virtual void prepare() {}
    /// How far the frames may reach beyond the view (none by default).
    virtual QMargins overlayMargins(const QSize& viewSize) const;

    const QPixmap& before() const { return m_before; }
    const QPixmap& after() const { return m_after; }

private:
    void setProgress(double progress);
    void finish(bool finished);

    double m_duration;
    AnimationCurve m_curve;
    double m_progress = 0;
    bool m_done = false;
    QPixmap m_before;
    QPixmap m_after;
    QPointer<TransitionOverlay> m_overlay;
    Completion m_completion;
};

} // namespace kit
