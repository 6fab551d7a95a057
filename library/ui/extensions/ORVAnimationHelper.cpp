/*
 * Runs three canned animations through the shared kit Animator, each started with options, a list
 * of changes and a completion. Each completion holds the view through a QPointer, which goes null
 * if the widget is destroyed first, so a deleted view is not touched. A spin stores its resting
 * angle as a dynamic property on the view, so a later spin can find that angle while one is
 * running.
 */
#include "ui/extensions/ORVAnimationHelper.h"

#include "core/ORVAppUtil.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/controls/WidgetTranslation.h"

#include <QPointer>
#include <QWidget>

namespace {

constexpr double kHalfTurnDegrees = 180;
constexpr char kRotationKey[] = "rotation";
// The rotation a spinning view returns to.
constexpr char kRestingRotationProperty[] = "orvRestingRotation";

} // namespace

void ORVAnimationHelper::shakeView(QWidget* view) {
    if (!view) {
        return;
    }
    // Starting 2 points right and animating to 2 points left with autoreverse makes each repeat
    // swing across the resting place. The completion resets the translation to zero whether or not
    // the shake finished.
    kit::WidgetTranslation::setTranslation(view, QPointF(kShakeDistance, 0));
    kit::AnimationOptions options;
    options.duration = kShakeSwingSeconds;
    options.autoreverse = true;
    options.repeatCount = kShakeSwings;
    QPointer<QWidget> shaken(view);
    kit::Animator::shared().animate(
        options, {kit::AnimatedChange::translation(view, QPointF(-kShakeDistance, 0))}, [shaken](bool) {
            if (shaken) {
                kit::WidgetTranslation::setTranslation(shaken, QPointF());
            }
        });
}

void ORVAnimationHelper::moveViewToBottom(QWidget* view, std::function<void()> completion) {
    if (!view) {
        // The completion still runs, at once, so callers that wait for it carry on.
        if (completion) {
            completion();
        }
        return;
    }
    QRect frame = view->geometry();
    frame.moveTop(static_cast<int>(ORVAppUtil::screenHeight()));
    kit::AnimationOptions options;
    options.duration = kMoveToBottomSeconds;
    kit::Animator::shared().animate(options, {kit::AnimatedChange::frame(view, frame)},
                                    [completion = std::move(completion)](bool) {
                                        if (completion) {
                                            completion();
                                        }
                                    });
}

void ORVAnimationHelper::rotateView(kit::View* view, double duration) {
    if (!view) {
        return;
    }
    // The spin shows over the view's own rotation, which stays as it was: a spin that replaces
    // a running one starts from the same resting angle.
    const bool spinning = kit::Animator::shared().isAnimating(view, kRotationKey);
    const qreal resting = spinning ? view->property(kRestingRotationProperty).toReal() : view->rotation();
    view->setProperty(kRestingRotationProperty, resting);
    view->setRotation(resting);
    kit::AnimationOptions options;
    options.duration = duration;
    options.curve = kit::AnimationCurve::Linear;
    QPointer<kit::View> spun(view);
    // A resting angle of 30 degrees turns to 210; the completion puts it back to 30.
    kit::Animator::shared().animate(options,
                                    {kit::AnimatedChange::rotation(view, resting + kHalfTurnDegrees)},
                                    [spun, resting](bool finished) {
                                        // An interrupted spin leaves the rotation to whatever spin
                                        // replaced it.
                                        if (finished && spun) {
                                            spun->setRotation(resting);
                                        }
                                    });
}
