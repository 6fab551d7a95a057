#pragma once

#include <memory>

namespace kit {

class TransitionContext;

/// Animates one presentation or dismissal: places the screens' views in the context's
/// container, animates them, and reports the end with `completeTransition`. The animation runs
/// on the `Animator` or a `TransitionTimeline`, so that the application's end brings it to its
/// end at once (`Motions`) and what the transition's completion carries on runs within the end.
class ViewControllerAnimatedTransitioning {
public:
    virtual ~ViewControllerAnimatedTransitioning() = default;

    virtual double transitionDuration(const TransitionContext& context) const = 0;
    /// Keep `context` until the animation ends, then call its `completeTransition`. When the
    /// context is not animated, put the end state in place and complete before returning.
    virtual void animateTransition(const std::shared_ptr<TransitionContext>& context) = 0;
};

} // namespace kit
