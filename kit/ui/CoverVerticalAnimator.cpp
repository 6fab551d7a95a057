/*
 * Moves the screen being presented or dismissed within the container, at the context's final
 * frame, driven by TransitionTimeline. A presentation slides up from the bottom edge and a
 * dismissal slides back down. The transition is reported complete (true) even when there is no
 * container or no screen to move.
 */
#include "kit/ui/CoverVerticalAnimator.h"

#include "kit/ui/TransitionContext.h"
#include "kit/ui/TransitionTimeline.h"
#include "kit/ui/ViewController.h"

#include <cmath>

namespace kit {

double CoverVerticalAnimator::transitionDuration(const TransitionContext&) const {
    return kDuration;
}

void CoverVerticalAnimator::animateTransition(const std::shared_ptr<TransitionContext>& context) {
    QWidget* container = context->containerView();
    const bool presenting = context->isPresenting();
    const std::shared_ptr<ViewController>& moving =
        presenting ? context->toViewController() : context->fromViewController();
    if (!container || !moving) {
        context->completeTransition(true);
        return;
    }
    // Held as a QPointer so the step skips its moves if the view is destroyed mid-animation.
    QPointer<QWidget> view = moving->view();
    const QRect frame = context->finalFrame();
    view->setParent(container);
    view->setGeometry(frame);
    view->show();
    const int height = frame.height();
    auto step = [view, presenting, height](double progress) {
        // With height 600 and progress 0.25, presenting puts the view at y = 450, while dismissing
        // puts it at y = 150.
        const double covered = presenting ? progress : 1.0 - progress;
        if (view) {
            view->move(0, static_cast<int>(std::lround(height * (1.0 - covered))));
        }
    };
    TransitionTimeline::run(container, transitionDuration(*context),
                            QEasingCurve(presenting ? QEasingCurve::OutCubic : QEasingCurve::InOutCubic),
                            std::move(step), [context] { context->completeTransition(true); });
}

} // namespace kit
