/*
 * Keeps two values for the booking animation: the progress the animation ends on, and the
 * presentation progress that is actually drawn. setProgress and animateFrom both build one change
 * on the same progress key. That change reads its start from the presentation value and writes
 * each step through setPresentationProgress, which stores the value and asks for a repaint.
 * drawContent then renders the stored value, scaled and centred in the view.
 */
#include "orders/ORVBookingAnimationView.h"

#include "artwork/icons/ORVBookingAnimation.h"

#include "kit/ui/animation/Animator.h"
#include "kit/ui/animation/KeyframeAnimation.h"

#include <QPainter>
#include <algorithm>

namespace {

// Both animation paths use this one key.
const QByteArray kProgressKey("progress");

kit::AnimatedChange progressChange(ORVBookingAnimationView* view, double to,
                                   std::function<void(double)> setShown) {
    kit::AnimatedChange change;
    change.target = view;
    change.key = kProgressKey;
    change.to = to;
    // The start is read from the frame on screen, not from m_progress.
    change.get = [view] { return QVariant(view->presentationProgress()); };
    change.set = [setShown = std::move(setShown)](const QVariant& value) { setShown(value.toDouble()); };
    return change;
}

} // namespace

const std::vector<double>& ORVBookingAnimationView::keyTimes() {
    // Each time is also its own value. The repeated 0.6 makes a segment of zero length, so the
    // frame holds there only for an instant.
    static const std::vector<double> times{0, 0.2, 0.6, 0.6, 0.8, 1};
    return times;
}

ORVBookingAnimationView::ORVBookingAnimationView(QWidget* parent) : kit::View(parent) {}

void ORVBookingAnimationView::setProgress(double progress) {
    m_progress = progress;
    kit::AnimationOptions options;
    options.duration = kChangeSeconds;
    kit::Animator::shared().animate(
        options, {progressChange(this, progress, [this](double value) { setPresentationProgress(value); })});
}

void ORVBookingAnimationView::animateFrom(double from, double to, double duration) {
    (void)from;
    kit::KeyframeAnimation keyframes;
    keyframes.duration = duration;
    keyframes.timing = kit::AnimationCurve::EaseInOut;
    keyframes.keyTimes = keyTimes();
    for (const double time : keyTimes()) {
        keyframes.values.emplace_back(time);
    }
    // There are five curves, one for each segment between the six keys. The zero-length segment
    // from 0.6 to 0.6 has no visible effect.
    keyframes.timingFunctions = {kit::AnimationCurve::Linear, kit::AnimationCurve::EaseInOut,
                                 kit::AnimationCurve::EaseIn, kit::AnimationCurve::EaseInOut,
                                 kit::AnimationCurve::EaseInOut};
    // The value stays at `to` once the keyframes, which take the place of the plain change,
    // are over.
    m_progress = to;
    keyframes.run(progressChange(this, to, [this](double value) { setPresentationProgress(value); }));
}

void ORVBookingAnimationView::setPresentationProgress(double progress) {
    m_presentationProgress = progress;
    update();
}

void ORVBookingAnimationView::drawContent(QPainter& painter, const QRectF& bounds) {
    const double side = std::min(bounds.width(), bounds.height());
    // A view with no area draws nothing, which also keeps the scale below from being zero.
    if (side <= 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres a square whose side is the shorter one. For example, bounds of 300 by 200 at the
    // origin give a side of 200, an offset of (50, 0) and a scale of 200/240, about 0.833.
    painter.translate(bounds.center() - QPointF(side, side) / 2);
    painter.scale(side / kCanvasSize, side / kCanvasSize);
    // Drawing inside save and restore keeps the transform and the antialiasing hint from affecting
    // later drawing.
    ORVBookingAnimation::drawCanvas1WithProgress(m_presentationProgress, &painter);
    painter.restore();
}
